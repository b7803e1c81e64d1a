#include "bot/SolverDealJudge.h"

#include <exception>

#include "gameplay/Level/LevelView.h"

namespace Game::Bot {

namespace {
const bool g_installed = [] {
    Level::LevelView::SetDealJudge(&SolverDealJudge::Instance());
    return true;
}();
}  // namespace

SolverDealJudge& SolverDealJudge::Instance() {
    static SolverDealJudge judge;
    return judge;
}

Level::DealJudge::Verdict SolverDealJudge::Judge(const Level::BoardLayout& dealt) {
    BoardSolver::Options options;
    options.fewest = false;
    options.shorten = false;  // only whether a plan exists matters here
    options.searchBudget = kSearchBudget;
    try {
        _last = BoardSolver::Solve(dealt, options);
    } catch (const std::exception&) {
        _last = {};  // a board the solver cannot take (too many shelves or kinds) goes out as dealt
        return Verdict::Undecided;
    }
    if (_last.noMove) return Verdict::NoMove;
    switch (_last.outcome) {
        case BoardSolver::Outcome::Winnable:
            return Verdict::Playable;
        case BoardSolver::Outcome::Unwinnable:
            return Verdict::Unwinnable;
        case BoardSolver::Outcome::Undecided:
            break;
    }
    return Verdict::Undecided;
}

}  // namespace Game::Bot
