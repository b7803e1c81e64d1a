#pragma once
#include <string>
#include <vector>

#include "bot/AutoPlayBehaviour.h"
#include "bot/BoardSolver.h"
#include "gameplay/Level/BoardLayout.h"
#include "gameplay/Modules/Fwd.h"

namespace Game::Bot {

// Plays the board from what a player sees (the front rows and the layers behind them, all on screen)
// by following the solver's plan: one good per move, dragged with the finger from its slot to a free
// slot of the planned shelf. It waits while a merge or a layer it depends on is on its way, and plans
// again whenever the board is not the one the plan expected (after each merge and advance it checks).
// So it never shuttles goods back and forth. When the solver finds no plan within its budget it says
// so and waits for the clock.
class PlayMovesBehaviour : public AutoPlayBehaviour {
public:
    static constexpr int kOrder = 100;

    // How one level went, kept for whoever runs the bot (the balance report reads it).
    struct LevelReport {
        int level = -1;
        bool won = false;
        int stars = 0;
        double secondsLeft = 0;  // on the level clock when it ended
        double clock = 0;        // the level's clock, seconds
        double played = 0;       // game seconds from the first possible move to the end
        int moves = 0;           // moves the bot made
        int fewest = 0;          // the solver's plan length at the start
        bool fewestProven = false;
        double solveSeconds = 0;  // the first plan's search time
        int shelves = 0, goods = 0;
        int firstMoves = 0, deadFirstMoves = 0;
    };
    static const LevelReport& LastReport();
    // Also judge every first move of each level (for the balance report; costs a search per move).
    static void SetJudgeFirstMoves(bool on);

    std::string_view Name() const override { return "PlayMoves"; }
    bool Decide(AutoPlayContext& context) override;

private:
    void Reset();
    bool Plan(const Level::BoardLayout& board, AutoPlayContext& context);

    std::vector<BoardSolver::Move> _plan;
    Level::BoardLayout _expected;  // the settled board the plan's next move starts from
    bool _planned = false;
    bool _started = false;
    int _stars = -1;
    bool _reportedEnd = false;
    bool _reportedStuck = false;
    float _startTime = 0;
    const void* _levelManager = nullptr;  // compared only: tells a new level from the last one
    const void* _module = nullptr;
    const void* _level = nullptr;
    LevelReport _report;
};

}  // namespace Game::Bot
