#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "bot/BoardSolver.h"
#include "gameplay/Level/BoardLayout.h"

using Game::Bot::BoardSolver;
using Game::Level::BoardLayout;

namespace {

constexpr int E = BoardLayout::kEmpty;

// A shelf as a player sees it: its front row and the layers behind it, front-most first.
BoardLayout::Shelf Shelf(BoardLayout::Row front, std::vector<BoardLayout::Row> layers = {},
                         bool pending = false) {
    return BoardLayout::Shelf{front, std::move(layers), pending};
}

// A dealt shelf: front row empty, its first layer about to come.
BoardLayout::Shelf Dealt(std::vector<BoardLayout::Row> layers) {
    return Shelf({E, E, E}, std::move(layers), true);
}

// Plays the plan by the same rules and says whether it clears the board.
bool PlanClears(const BoardLayout& board, const std::vector<BoardSolver::Move>& plan) {
    BoardLayout b = BoardSolver::Settle(board);
    for (const auto& move : plan) b = BoardSolver::Apply(b, move);
    return b.GoodsCount() == 0;
}

}  // namespace

TEST(BoardSolver, FindsTheFewestMovesAndProvesDeadBoards) {
    struct Case {
        std::string name;
        BoardLayout board;
        BoardSolver::Outcome outcome;
        int fewest;  // with a winnable board
        bool noMove = false;
    };
    using O = BoardSolver::Outcome;
    const std::vector<Case> cases = {
        {"one move completes the only triple", {{Shelf({1, 1, E}), Shelf({1, E, E})}}, O::Winnable, 1},
        {"a matched row merges by itself and its layer follows",
         {{Shelf({2, 2, 2}, {{3, 3, E}}), Shelf({3, E, E})}},
         O::Winnable,
         1},
        // The layer of empty places leaves shelf 0 empty; its triple comes only when a good that was put
        // there is taken to another shelf, which the fewest plan uses for parking.
        {"an empty layer waits for the next trigger",
         {{Dealt({{E, E, E}, {1, 1, 1}}), Dealt({{2, 2, 3}}), Dealt({{2, 3, 3}})}},
         O::Winnable,
         3},
        {"two of a kind never merge", {{Shelf({1, 1, E}), Shelf({2, E, E})}}, O::Unwinnable, 0},
        {"a full wall has no move",
         {{Shelf({1, 2, 3}), Shelf({1, 2, 3}), Shelf({3, 2, 1}, {{4, 4, 4}})}},
         O::Unwinnable,
         0,
         true},
        // After the first merge nothing is left in front while a triple waits behind empty places.
        {"goods behind empty places with nothing in front",
         {{Dealt({{E, E, E}, {1, 1, 1}}), Dealt({{2, 2, 2}})}},
         O::Unwinnable,
         0,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardSolver::Options options;
        options.firstMoves = true;
        const auto result = BoardSolver::Solve(c.board, options);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.noMove, c.noMove);
        if (c.outcome != O::Winnable) {
            EXPECT_TRUE(result.plan.empty());
            continue;
        }
        EXPECT_TRUE(result.fewestProven);
        EXPECT_EQ(int(result.plan.size()), c.fewest);
        EXPECT_TRUE(PlanClears(c.board, result.plan));
    }
}

TEST(BoardSolver, CountsFirstMovesIntoDeadEndsAndTriesEqualSpareShelvesOnce) {
    // Shelf 0 holds a pair and a stray 2; the other 2s are on shelf 1. Taking a 1 away first strands
    // the pair's kind: shelves 2 and 3 are empty with nothing behind them, so a move to either is one.
    const BoardLayout board{{Shelf({1, 1, 2}), Shelf({2, 2, 1}), Shelf({E, E, E}), Shelf({E, E, E})}};
    BoardSolver::Options options;
    options.firstMoves = true;
    const auto result = BoardSolver::Solve(board, options);
    ASSERT_EQ(result.outcome, BoardSolver::Outcome::Winnable);
    EXPECT_EQ(result.plan.size(), 3u);  // park a stray, then two merges
    // From shelf 0: a 1 or a 2, to shelf 1 (full: no) or a spare shelf (one of two) -> 2 moves; the same
    // from shelf 1 -> 2 moves.
    EXPECT_EQ(result.firstMoves, 4);
    EXPECT_EQ(result.undecidedFirstMoves, 0);
    EXPECT_EQ(result.deadFirstMoves, 0);  // every spare slot keeps the board open here
}

TEST(BoardSolver, SaysUndecidedWhenTheBudgetEndsBeforeAnAnswer) {
    BoardLayout board;
    for (int s = 0; s < 8; ++s) {
        std::vector<BoardLayout::Row> layers;
        for (int l = 0; l < 4; ++l)
            layers.push_back({(s * 3 + l) % 11, (s * 5 + l + 3) % 11, (s + 7 * l) % 11});
        if (s == 0) layers.front() = {E, E, E};  // room for the first moves
        board.shelves.push_back(Dealt(layers));
    }
    BoardSolver::Options options;
    options.searchBudget = 3;
    const auto result = BoardSolver::Solve(board, options);
    EXPECT_EQ(result.outcome, BoardSolver::Outcome::Undecided);
    EXPECT_TRUE(result.plan.empty());
}

TEST(BoardSolver, SettledBoardsOfOneSituationCompareEqual) {
    // A pending merge and advance, and slots in another order: the settled boards are the same.
    const BoardLayout a{{Shelf({5, 5, 5}, {{1, 2, E}}), Shelf({2, E, 1})}};
    const BoardLayout b{{Shelf({E, E, E}, {{2, 1, E}}, true), Shelf({1, 2, E})}};
    EXPECT_EQ(BoardSolver::Settle(a), BoardSolver::Settle(b));
    EXPECT_THROW(BoardSolver::Apply(BoardSolver::Settle(a), {0, 9, 1}), std::invalid_argument);
}

TEST(BoardSolver, ShortenedPlansStillClearTheBoardAndAreNeverLonger) {
    // Dealt walls of six shelves, four layers deep: at each depth five kinds three times over and three
    // empty places, shuffled across the shelves.
    std::mt19937 random(7);
    int raw = 0, shortened = 0;
    for (int deal = 0; deal < 30; ++deal) {
        BoardLayout board;
        board.shelves.assign(6, Dealt({}));
        for (int depth = 0; depth < 4; ++depth) {
            std::vector<int> goods{E, E, E};
            for (int kind = 0; kind < 5; ++kind) goods.insert(goods.end(), 3, depth * 5 + kind);
            std::shuffle(goods.begin(), goods.end(), random);
            for (size_t s = 0; s < 6; ++s)
                board.shelves[s].layers.push_back({goods[s * 3], goods[s * 3 + 1], goods[s * 3 + 2]});
        }
        BoardSolver::Options options;
        options.fewest = false;
        options.shorten = false;
        const auto plain = BoardSolver::Solve(board, options);
        options.shorten = true;
        const auto result = BoardSolver::Solve(board, options);
        ASSERT_EQ(result.outcome, plain.outcome) << "deal " << deal;
        if (plain.outcome != BoardSolver::Outcome::Winnable) continue;
        EXPECT_TRUE(PlanClears(board, result.plan)) << "deal " << deal;
        EXPECT_LE(result.plan.size(), plain.plan.size()) << "deal " << deal;
        EXPECT_GE(int(result.plan.size()), result.lowerBound) << "deal " << deal;
        raw += int(plain.plan.size());
        shortened += int(result.plan.size());
    }
    EXPECT_LT(shortened, raw);  // the depth-first plans carry detours the pass takes out
}
