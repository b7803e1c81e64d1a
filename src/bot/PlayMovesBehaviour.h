#pragma once
#include <vector>

#include "bot/AutoPlayBehaviour.h"

namespace Game::Level {
class GoodSlotView;
class GoodView;
class ShelfView;
class LevelView;
}  // namespace Game::Level

namespace Game::Bot {

// Plays the board from what a player sees: the goods in the front rows (and whether dimmed goods wait
// behind a shelf). It prefers completing a triple, then making a pair, then freeing a shelf so its next
// layer comes forward; it never fills a shelf with three mixed goods. When only aimless moves are left
// it tries a few, then waits for the clock.
class PlayMovesBehaviour : public AutoPlayBehaviour {
public:
    static constexpr int Order = 100;
    static constexpr int MaxAimlessMoves = 24;  // in a row without a merge or a layer coming forward
    static constexpr size_t RecentMoves = 8;

    struct Move {
        Level::GoodSlotView* from = nullptr;
        Level::GoodSlotView* to = nullptr;
        int score = 0;
    };
    struct RecentMove {
        const Level::GoodView* good;  // compared only, never used
        const Level::ShelfView* from;
        const Level::ShelfView* to = nullptr;
    };
    // The best move on the board, or one with no slots when none is possible; a score of 0 or less
    // marks an aimless move.
    static Move ChooseMove(const Level::LevelView& level, const std::vector<RecentMove>& recent = {});

    std::string_view Name() const override { return "PlayMoves"; }
    bool Decide(AutoPlayContext& context) override;

private:
    std::vector<RecentMove> _recent;
    size_t _layers = 0;
    int _stars = -1;
    int _aimless = 0;
    bool _reportedEnd = false;
    bool _reportedStuck = false;
};

}  // namespace Game::Bot
