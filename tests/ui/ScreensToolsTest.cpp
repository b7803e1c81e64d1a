// The hint tool: slot display, which front goods a hint clears, and buying more with cash or a video.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/platform/Prefs.h"
#include "engine/ui/Image.h"
#include "game/Domain/GameModel.h"
#include "game/Domain/Wallet.h"
#include "game/GameConstants.h"
#include "gameplay/Level/GoodSlotView.h"
#include "gameplay/Level/GoodView.h"
#include "gameplay/Level/LevelView.h"
#include "gameplay/Level/ShelfView.h"
#include "gameplay/Modules/ToolModel.h"
#include "ui/ScreensTestSupport.h"

using namespace ScreensTesting;

namespace {

const std::string kSlot = "Canvas/ToolsHud/HintSlot";
const std::string kPurchase = "Canvas/PurchaseToolHud/Panel/";

Game::Modules::ToolModel& Hint(GameHarness& game) {
    return *Level(game).ToolsMap.at(Game::Config::ToolType::Hint);
}

// The front goods of the level, shelf by shelf and slot by slot.
std::vector<Game::Level::GoodView*> FrontGoods(GameHarness& game) {
    std::vector<Game::Level::GoodView*> goods;
    for (auto* shelf : game.Get<Game::Level::LevelView>()->Shelves())
        for (auto& [slot, good] : shelf->FrontGoodsMap)
            if (good) goods.push_back(good);
    return goods;
}

// Gives every front good a kind of its own, then the listed goods (by front index) the listed kinds.
void SetKinds(GameHarness& game, const std::vector<std::pair<int, int>>& indexAndKind) {
    auto goods = FrontGoods(game);
    for (size_t i = 0; i < goods.size(); ++i) goods[i]->ID = 1000 + int(i);
    for (auto [index, kind] : indexAndKind) goods.at(size_t(index))->ID = kind;
}

struct HintSpy {
    std::vector<int> kinds;  // kinds of the goods in the cleared slots
    int calls = 0;
    // Kinds by slot as they stand now: the goods module clears the slots before this spy is told.
    std::vector<std::pair<const Game::Level::GoodSlotView*, int>> before;
    void Listen(GameHarness& game) {
        Level(game).ON_EXECUTE_HINT_TOOL.Add([this](const Game::Gameplay::LevelManager::SlotList& slots) {
            ++calls;
            kinds.clear();
            for (auto* slot : slots)
                for (auto& [s, kind] : before)
                    if (s == slot) kinds.push_back(kind);
        });
    }
    void Record(GameHarness& game) {
        before.clear();
        for (auto* shelf : game.Get<Game::Level::LevelView>()->Shelves())
            for (auto& [slot, good] : shelf->FrontGoodsMap)
                if (good) before.emplace_back(slot, good->ID);
    }
};

}  // namespace

TEST(ScreensTools, SlotShowsTheAmountOrTheLockBelowTheUnlockLevel) {
    auto locked = StartAt(1);  // the hint unlocks at level 2
    EXPECT_EQ(TextOf(*locked, kSlot + "/Badge/Amount"), "LVL 2");
    EXPECT_EQ(Object(*locked, kSlot + "/Icon").GetComponent<Engine::Image>()->sprite(),
              Hint(*locked).LockIcon);
    Hint(*locked).Amount = 0;
    Tap(*locked, kSlot);
    EXPECT_FALSE(Shown(*locked, "Canvas/PurchaseToolHud"));  // a locked tool does nothing
    locked.reset();

    auto game = StartAt(2);
    EXPECT_EQ(TextOf(*game, kSlot + "/Badge/Amount"), "2");  // a new player's hints
    EXPECT_EQ(Object(*game, kSlot + "/Icon").GetComponent<Engine::Image>()->sprite(), Hint(*game).Icon);
}

TEST(ScreensTools, HintClearsThreeOfTheLongestFrontKindFirstMetAmongEquals) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> kinds;
        int expected;  // kind cleared, 0: none
    } cases[] = {
        {"two kinds of four: the one met first",
         {{1, 7}, {2, 8}, {3, 8}, {4, 7}, {5, 8}, {6, 7}, {7, 8}, {8, 7}},
         7},
        {"a longer list wins over an earlier one",
         {{0, 7}, {1, 7}, {2, 7}, {3, 8}, {4, 8}, {5, 8}, {6, 8}},
         8},
        {"pairs only: nothing", {{0, 7}, {1, 7}, {2, 8}, {3, 8}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto game = StartAt(3);
        HintSpy spy;
        spy.Listen(*game);
        SetKinds(*game, c.kinds);
        spy.Record(*game);
        const int amount = Hint(*game).Amount;
        Tap(*game, kSlot);
        EXPECT_EQ(spy.calls, c.expected ? 1 : 0);
        if (c.expected) {
            EXPECT_EQ(spy.kinds, std::vector<int>(3, c.expected));
            EXPECT_EQ(Hint(*game).Amount, amount - 1);
            EXPECT_EQ(Engine::Prefs::GetInt("toolHint"), amount - 1);
            EXPECT_EQ(TextOf(*game, kSlot + "/Badge/Amount"), std::to_string(amount - 1));
        } else {
            EXPECT_EQ(Hint(*game).Amount, amount);  // nothing consumed
        }
    }
}

TEST(ScreensTools, WithThreeGoodsLeftTheSlotDoesNothing) {
    auto game = StartAt(3);
    HintSpy spy;
    spy.Listen(*game);
    auto goods = FrontGoods(*game);
    int left = 0;
    game->scene().ForEachObject([&](Engine::SceneObject& o) {
        if (o.CompareTag(Game::Level::GoodView::kTag) && ++left > 3) o.Destroy();
    });
    game->StepFrames(1);
    Hint(*game).Amount = 0;
    Tap(*game, kSlot);
    EXPECT_EQ(spy.calls, 0);
    EXPECT_FALSE(Shown(*game, "Canvas/PurchaseToolHud"));  // not even the purchase screen
}

TEST(ScreensTools, ACashPurchaseIsPaidFromTheOneBalanceOrRefusedWithNothingChanged) {
    // The price is 200. A balance stored below 0 by an older build reads as 0.
    struct Case {
        int stored;
        bool bought;
        int after;
    } cases[] = {{500, true, 300}, {200, true, 0}, {199, false, 199}, {0, false, 0}, {-100, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        auto game = StartAt(3);
        game->SetPrefInt("Cash", c.stored);
        Engine::Prefs::SetInt("toolHint", 0);
        Hint(*game).Amount = 0;
        Tap(*game, kSlot);
        ASSERT_TRUE(Shown(*game, "Canvas/PurchaseToolHud"));
        EXPECT_TRUE(Level(*game).IsPaused());
        ASSERT_EQ(Hint(*game).Price, 200);
        Tap(*game, kPurchase + "CashBtn");
        EXPECT_FALSE(Shown(*game, "Canvas/PurchaseToolHud"));
        EXPECT_EQ(Game::Domain::Wallet::Balance(), c.after);
        EXPECT_EQ(Engine::Prefs::GetInt("Cash"), c.bought ? c.after : c.stored);  // a refusal writes nothing
        EXPECT_EQ(Hint(*game).Amount, c.bought ? Hint(*game).RewardAmount : 0);
        EXPECT_EQ(Engine::Prefs::GetInt("toolHint"), c.bought ? Hint(*game).RewardAmount : 0);
        // The shop opens for a player who cannot pay, and holds the clock itself.
        EXPECT_EQ(Shown(*game, "Canvas/ShopHud"), !c.bought);
        EXPECT_EQ(Level(*game).IsPaused(), !c.bought);
        if (c.bought)
            EXPECT_EQ(TextOf(*game, "Canvas/GamePlayHud/TopBar/Cash/Text"),
                      std::string(Game::GameConstants::CashIcon) + " " + std::to_string(c.after));
    }
}

TEST(ScreensTools, AWatchedVideoGrantsTheRewardAmount) {
    auto game = StartAt(3);
    Hint(*game).Amount = 0;
    Tap(*game, kSlot);
    Tap(*game, kPurchase + "AdsBtn");  // the publisher's video completes at once in test mode
    EXPECT_FALSE(Shown(*game, "Canvas/PurchaseToolHud"));
    EXPECT_EQ(Hint(*game).Amount, Hint(*game).RewardAmount);
    EXPECT_EQ(TextOf(*game, kSlot + "/Badge/Amount"), std::to_string(Hint(*game).RewardAmount));
}
