#pragma once
#include <cstdint>
#include <vector>

#include "gameplay/Level/BoardLayout.h"

namespace Game::Bot {

// Searches a board for the way to clear it, under the rules of the goods module with its timed steps
// taken as instant: a move takes one good from a shelf's front row to a free slot of another shelf;
// three of a kind in a row merge and the shelf's next layer comes forward (merging again if it arrives
// matched); a row emptied by taking its last good away brings its next layer; a layer of only empty
// places leaves its row empty until the next of these triggers.
//
// First a depth-first search, trying the moves that merge or lower the bound first, finds a plan (or, by
// running out of states, proves there is none); then A* over the same states, with an admissible bound (a
// good must move unless it can merge where it arrived, and of the goods arriving together only one kind can),
// shortens it to the fewest moves where the gap is small. Before that, a pass over the plan takes out the
// detours a depth-first plan carries on a large board (a good parked and later moved on goes straight to
// where it ends up; moves that one move could replace go), checking each change by playing the plan.
// States are hashed; shelves with nothing left behind their rows are interchangeable, so their rows are
// compared as a sorted set, and moves to (or from) such equal shelves are tried once. Each search has a
// budget of expanded states: what it cannot settle within it is reported as undecided, never guessed.
class BoardSolver {
public:
    static constexpr int kMaxShelves = 16;

    struct Move {
        int from = -1;  // shelf index
        int kind = 0;   // the good's ID
        int to = -1;    // shelf index
        bool operator==(const Move&) const = default;
    };
    enum class Outcome { Winnable, Unwinnable, Undecided };

    struct Options {
        long searchBudget = 60000;    // states expanded while looking for any plan
        long fewestBudget = 500;      // states expanded while shortening it
        int fewestGap = 8;            // A* only for plans at most this far above the lower bound
        bool shorten = true;          // take the detours out of the plan found
        bool fewest = true;           // then close a small gap to the fewest moves
        bool firstMoves = false;      // judge every first move: does it lead into a dead end?
        long firstMoveBudget = 4000;  // per first move
    };

    struct Result {
        Outcome outcome = Outcome::Undecided;
        bool noMove = false;        // the board, once settled, has goods but no possible move
        std::vector<Move> plan;     // the plan found (empty unless winnable)
        bool fewestProven = false;  // the plan has the fewest moves there are
        int lowerBound = 0;         // no plan is shorter than this
        long expanded = 0;          // states expanded over every search
        int firstMoves = 0;         // distinct first moves (after symmetry)
        int deadFirstMoves = 0;     // first moves proven to lead into a dead end
        int undecidedFirstMoves = 0;
        double seconds = 0;
    };

    // Shelves whose row is empty and whose advance is pending take their next layer first (a dealt
    // level: all of them); rows already holding three of a kind merge first.
    static Result Solve(const Level::BoardLayout& board, const Options& options);
    static Result Solve(const Level::BoardLayout& board) { return Solve(board, Options{}); }

    // The board once its pending steps have run: matched rows merged, pending advances made, rows
    // sorted, layers already gone dropped. Two boards a player cannot tell apart settle equal.
    static Level::BoardLayout Settle(const Level::BoardLayout& board);
    // The settled board after a move of a settled board (for following a plan step by step).
    static Level::BoardLayout Apply(const Level::BoardLayout& settled, const Move& move);
};

}  // namespace Game::Bot
