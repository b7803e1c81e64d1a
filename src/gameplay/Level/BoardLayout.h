#pragma once
#include <array>
#include <vector>
#include "gameplay/Level/Fwd.h"

namespace Game::Level {

// The board as plain kinds, as a player sees it: each shelf's front row and the layers waiting behind
// it (all on screen). What judges a deal, plans moves or reports on a level works on this, never on the
// scene objects.
struct BoardLayout {
    static constexpr int kEmpty = -1;  // no good: an empty slot, an empty place, or a holder with no entry
    using Row = std::array<int, 3>;

    struct Shelf {
        Row front{kEmpty, kEmpty, kEmpty};
        std::vector<Row> layers;      // front-most first
        bool advancePending = false;  // the next layer is on its way to an empty row
        bool operator==(const Shelf&) const = default;
    };
    std::vector<Shelf> shelves;

    // The shelves of a level in order. Advances are not known here: every flag reads false.
    static BoardLayout Read(const LevelView& level);
    int GoodsCount() const;
    bool operator==(const BoardLayout&) const = default;
};

// Judges a freshly dealt level (front rows still empty, every shelf's first advance to come). Level
// generation asks it, when one is installed, whether a deal may reach the player.
class DealJudge {
public:
    enum class Verdict { Playable, Unwinnable, NoMove, Undecided };
    virtual ~DealJudge() = default;
    virtual Verdict Judge(const BoardLayout& dealt) = 0;
};

}  // namespace Game::Level
