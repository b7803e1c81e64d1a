#pragma once
#include "bot/BoardSolver.h"
#include "gameplay/Level/BoardLayout.h"

namespace Game::Bot {

// Judges every dealt level with the solver, so that level generation never hands a player a deal that
// cannot be won or that starts with no move. One instance is installed for the whole program when it
// starts (the bot's code is part of every program); the rules themselves never depend on the solver.
class SolverDealJudge : public Level::DealJudge {
public:
    static constexpr long kSearchBudget = 200000;  // states, before a deal is called undecided

    Verdict Judge(const Level::BoardLayout& dealt) override;
    // What the solver said about the last deal it judged.
    const BoardSolver::Result& Last() const { return _last; }
    static SolverDealJudge& Instance();

private:
    BoardSolver::Result _last;
};

}  // namespace Game::Bot
