// The gameplay bar, settings, time-up and level-complete screens in the real game scene.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Utilities/DateUtils.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Toggle.h"
#include "game/Config/GameConfig.h"
#include "game/Domain/GameModel.h"
#include "game/Domain/Wallet.h"
#include "game/GameConstants.h"
#include "game/Managers/GameManager.h"
#include "gameplay/Modules/ToolModel.h"
#include "ui/Hud/LevelComplete/LevelCompleteHudMediator.h"
#include "ui/HudManager.h"
#include "ui/ScreensTestSupport.h"

using namespace ScreensTesting;

namespace {

// Plays the real gameplay scene through taps and stepped time, then checks three places against
// each other: the texts and objects on screen, the running level's model, and the values stored in
// the preferences. A test starts its game with StartAt, which saves a model at the wanted level
// before the scene loads, so the level must be chosen up front. Finishing a level or running out
// of time is brought about directly, by firing the level's event or stepping the clock past zero.
// Expected log lines are searched only after ClearLines, so that startup output cannot satisfy
// them.
const std::string kBar = "Canvas/GamePlayHud/";
const std::string kComplete = "Canvas/LevelCompleteHud/";

// Parses the stored JSON anew on each call, so the result is a snapshot: call it again after a tap
// to see what that tap saved. It does not reflect changes made only to the level's own model.
std::unique_ptr<Game::Domain::GameModel> SavedModel() {
    return Game::Domain::GameModel::FromJson(
        Engine::Prefs::GetString(Game::Domain::GameModel::_gameModelKey));
}

// Finds the screen by its dynamic type among the additional huds. The pointer is borrowed from the
// HudManager, and is null when no such screen is in its list.
Game::UI::Hud::LevelCompleteHudMediator* CompleteScreen(GameHarness& game) {
    for (auto& m : game.Get<Game::UI::HudManager>()->AdditionalHuds())
        if (auto* c = dynamic_cast<Game::UI::Hud::LevelCompleteHudMediator*>(m.get())) return c;
    return nullptr;
}

}  // namespace

TEST(Screens, GameplayBarShowsTheLevelAndOffersDebugControlsOnlyInDevelopmentBuilds) {
    struct Case {
        int level;
        bool debug;
        const char* label;
        bool shop, tools;
    } cases[] = {{0, false, "TUTORIAL", false, false},
                 {7, false, "LVL 7", true, true},
                 {7, true, "LVL 7", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label + std::string(c.debug ? " debug" : ""));
        GameHarness::Options o;
        o.developmentBuild = c.debug;
        auto game = StartAt(c.level, o);
        EXPECT_EQ(TextOf(*game, kBar + "TopBar/Level"), c.label);
        EXPECT_EQ(Shown(*game, kBar + "ShopButton"), c.shop);
        EXPECT_EQ(Shown(*game, kBar + "CompleteLvlButton"), c.debug);
        EXPECT_EQ(Shown(*game, "Canvas/ToolsHud/HintSlot"), c.tools);
        // The expected time comes from the live model, since StartAt has already run 2.5 seconds
        // of the scene.
        const auto& model = Level(*game).Model;
        EXPECT_EQ(TextOf(*game, kBar + "TopBar/Time/Text"),
                  std::string(Game::GameConstants::TimerIcon) + " " +
                      Game::Core::DateUtils::DateToMMSS(model.Time));
        EXPECT_EQ(TextOf(*game, kBar + "TopBar/Cash/Text"),
                  std::string(Game::GameConstants::CashIcon) + " " +
                      std::to_string(Game::Domain::Wallet::Balance()));
        // The reset button sits inside the settings panel, and Shown is false under an inactive
        // parent. Without opening the panel first, the release cases would pass for the wrong
        // reason.
        Tap(*game, kBar + "SettingsButton");
        EXPECT_EQ(Shown(*game, "Canvas/SettingsHud/Panel/ResetBtn"), c.debug);
    }
}

TEST(Screens, TheClockStandsStillWhileSettingsShopOrPurchaseIsOpen) {
    auto game = StartAt(3);
    game->SetPrefInt("toolHint", 0);  // the hint slot then opens the purchase screen
    // The stored count and the running level's amount are separate values, so both are zeroed.
    // This line relies on the first entry of ToolsMap being the hint.
    Level(*game).ToolsMap.begin()->second->Amount = 0;
    struct Screen {
        const char* open;
        const char* close;
    } screens[] = {{"Canvas/GamePlayHud/SettingsButton", "Canvas/SettingsHud/Panel/CloseBtn"},
                   {"Canvas/GamePlayHud/ShopButton", "Canvas/ShopHud/Panel/CloseBtn"},
                   {"Canvas/ToolsHud/HintSlot", "Canvas/PurchaseToolHud/Panel/CloseBtn"}};
    // One game serves all three screens, so each pass must close its screen before the next one
    // can be opened.
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.open);
        game->StepSeconds(1.0f, 0.1f);
        const double before = SecondsLeft(*game);
        Tap(*game, s.open);
        EXPECT_TRUE(Level(*game).IsPaused());
        game->StepSeconds(20.0f, 0.25f);
        // A tolerance of 1.01 allows one whole-second tick around the taps, yet is far below the
        // 20 seconds a running clock would lose.
        EXPECT_NEAR(SecondsLeft(*game), before, 1.01);
        Tap(*game, s.close);
        EXPECT_FALSE(Level(*game).IsPaused());
        game->StepSeconds(2.0f, 0.1f);
        // With 100 seconds before, about 98 are expected here; counting the open time would leave
        // about 78.
        EXPECT_NEAR(SecondsLeft(*game), before - 2, 1.01);  // the open time was not counted
    }
}

TEST(Screens, VibrationSwitchStoresTheSettingAndBuzzesOnlyWhenSwitchedOn) {
    auto game = StartAt(3);  // a fresh player has vibration on
    Tap(*game, "Canvas/GamePlayHud/SettingsButton");
    const std::string toggle = "Canvas/SettingsHud/Panel/VibrationRow/Toggle";
    EXPECT_TRUE(Object(*game, toggle).GetComponent<Engine::Toggle>()->isOn());
    // The count is shared and cumulative, so only the difference from this point matters. It is
    // read after settings has opened, which keeps any earlier request out of the comparison.
    const int buzzes = Engine::Haptics::requestCount();
    Tap(*game, toggle);
    EXPECT_FALSE(SavedModel()->IsVibration);
    EXPECT_EQ(Engine::Haptics::requestCount(), buzzes);
    Tap(*game, toggle);
    EXPECT_TRUE(SavedModel()->IsVibration);
    EXPECT_EQ(Engine::Haptics::requestCount(), buzzes + 1);
    EXPECT_TRUE(Object(*game, toggle).GetComponent<Engine::Toggle>()->isOn());
}

TEST(Screens, DebugResetErasesEverySavedKeyAndStartsOver) {
    GameHarness::Options o;
    o.developmentBuild = true;
    // The build order is static and outlives this game, so it is kept here and put back at the end
    // for the tests that follow.
    const auto buildOrder = Engine::SceneManager::BuildOrder();
    Engine::SceneManager::SetBuildOrder({"Gameplay"});
    auto game = StartAt(3, o);
    // This key is stored apart from the game model, so its disappearance shows that the reset
    // erases more than the model.
    game->SetPrefInt("toolHint", 5);
    Tap(*game, "Canvas/GamePlayHud/SettingsButton");
    game->ClearLines();
    Tap(*game, "Canvas/SettingsHud/Panel/ResetBtn");
    EXPECT_FALSE(Engine::Prefs::HasKey("toolHint"));
    game->StepFrames(2);
    // The first scene starts afresh: a new player begins with the tutorial.
    EXPECT_TRUE(game->HasLine("Change state Game::States::GameInitializeState")) << game->Dump();
    EXPECT_TRUE(game->HasLine("Change state Game::States::GameTutorialState")) << game->Dump();
    Engine::SceneManager::SetBuildOrder(buildOrder);
}

TEST(Screens, TimeUpOffersExtraTimeAndRestartRebuildsTheSameLevel) {
    auto game = StartAt(3);
    // Steps 1.5 seconds beyond what is left, so the clock certainly passes zero.
    game->StepSeconds(float(SecondsLeft(*game)) + 1.5f, 0.5f);
    ASSERT_TRUE(Shown(*game, "Canvas/TimeIsUpHud")) << game->Dump();
    EXPECT_EQ(TextOf(*game, "Canvas/TimeIsUpHud/Panel/AdsBtn/RewardText"),
              std::string(Game::GameConstants::TimerIcon) + " +30sec");

    Tap(*game, "Canvas/TimeIsUpHud/Panel/AdsBtn");  // the publisher's video completes at once in test mode
    EXPECT_FALSE(Shown(*game, "Canvas/TimeIsUpHud"));
    EXPECT_NEAR(SecondsLeft(*game), 30, 0.01);
    EXPECT_FALSE(Level(*game).GameEnd());

    // Outlasts the 30 granted seconds, which shows that time can run out again after an extension.
    game->StepSeconds(31.5f, 0.5f);
    ASSERT_TRUE(Shown(*game, "Canvas/TimeIsUpHud"));
    game->ClearLines();
    Tap(*game, "Canvas/TimeIsUpHud/Panel/RestartBtn");
    EXPECT_TRUE(game->HasLine("Level: 3 ")) << game->Dump();
    // Running out of time must not advance the stored level.
    EXPECT_EQ(SavedModel()->Level, 3);
}

TEST(Screens, LevelCompleteOffersPremiumGoodsOnlyOnEveryFifthLevel) {
    struct Case {
        int level;
        bool premiumLeft;  // premium kinds still locked
        const char* status;
        bool ads;
    } cases[] = {{10, true, "PREMIUM ITEM LOCKED!", true},
                 {10, false, "", false},
                 {11, true, "NEW ITEM UNLOCKED!", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + (c.premiumLeft ? " premium left" : " none left"));
        auto game = StartAt(c.level);
        const auto* config = game->Get<Game::Config::GameConfig>();
        // Marks every premium good in the config as purchased, leaving level 10 with nothing to
        // offer.
        if (!c.premiumLeft) {
            Game::Domain::GameModel model;
            model.Level = c.level;
            for (auto& [id, good] : config->GoodsMap)
                if (good->IsPremium) model.GoodsPurchased.push_back(id);
            game->SetPrefString(Game::Domain::GameModel::_gameModelKey, model.ToJson());
            game->StepFrames(1);
            // The screen reads the level's own copy of the saved model.
            game->Get<Game::Managers::GameManager>()->Model->GoodsPurchased = model.GoodsPurchased;
        }
        // A distinctive number that can be followed from the model to the screen's text and into
        // the save.
        Level(*game).Model.Stars = 42;
        Level(*game).FireGoodsOver();
        auto* screen = CompleteScreen(*game);
        // The pointer is dereferenced below, so a missing screen ends the whole test, including
        // the remaining cases.
        ASSERT_TRUE(screen);
        EXPECT_EQ(TextOf(*game, kComplete + "Panel/Status"), c.status);
        EXPECT_EQ(TextOf(*game, kComplete + "Panel/Stars"),
                  std::string(Game::GameConstants::StarIcon) + " 42");
        EXPECT_EQ(Shown(*game, kComplete + "Panel/AdsBtn"), c.ads);
        auto* good = screen->GoodConfigResult();
        EXPECT_EQ(good != nullptr, std::string(c.status) != "");
        if (good) {
            // Level 10 gives 10 % 5 == 0 and a premium good; level 11 leaves 1 and gives an
            // ordinary one.
            EXPECT_EQ(good->IsPremium, c.level % 5 == 0);
        }
        // Level 0 never takes the premium list, whatever is left.
        for (int i = 0; i < 8; ++i)
            if (auto* g = screen->GetRewardConfig(0)) {
                EXPECT_FALSE(g->IsPremium);
            }

        // Progress is saved when the screen opens; an ordinary good is unlocked at once.
        auto saved = SavedModel();
        // The save already names the next level: finishing 10 stores 11, before any button is
        // tapped.
        EXPECT_EQ(saved->Level, c.level + 1);
        EXPECT_EQ(saved->Stars, 42);
        if (good && !good->IsPremium) {
            // An exact count of one catches both a good that was never added and one added twice.
            EXPECT_EQ(std::count(saved->GoodsPurchased.begin(), saved->GoodsPurchased.end(), good->ID), 1);
        }
    }
}

TEST(Screens, NextButtonWaitsThreeSecondsForAPremiumOfferAndOneFrameOtherwise) {
    // Level 10 brings the premium offer with its wait, level 11 an ordinary good without it.
    for (int level : {10, 11}) {
        SCOPED_TRACE(level);
        auto game = StartAt(level);
        Level(*game).FireGoodsOver();
        EXPECT_FALSE(Shown(*game, kComplete + "NextBtn"));
        game->StepFrames(2);
        if (level == 11) {
            EXPECT_TRUE(Shown(*game, kComplete + "NextBtn"));
            continue;
        }
        EXPECT_FALSE(Shown(*game, kComplete + "NextBtn"));
        // Two frames plus 2.7 seconds stay short of three; the further 0.4 below brings the total
        // past 3.1.
        game->StepSeconds(2.7f, 0.1f);
        EXPECT_FALSE(Shown(*game, kComplete + "NextBtn"));
        game->StepSeconds(0.4f, 0.1f);
        EXPECT_TRUE(Shown(*game, kComplete + "NextBtn"));

        // The ad unlocks the offered good once; next then builds the saved next level.
        const int id = CompleteScreen(*game)->GoodConfigResult()->ID;
        Tap(*game, kComplete + "Panel/AdsBtn");
        EXPECT_EQ(TextOf(*game, kComplete + "Panel/Status"), "PREMIUM ITEM UNLOCKED!");
        EXPECT_FALSE(Shown(*game, kComplete + "Panel/AdsBtn"));
        auto saved = SavedModel();
        EXPECT_EQ(std::count(saved->GoodsPurchased.begin(), saved->GoodsPurchased.end(), id), 1);
        game->ClearLines();
        Tap(*game, kComplete + "NextBtn");
        EXPECT_TRUE(game->HasLine("Level: 11 ")) << game->Dump();
        EXPECT_FALSE(Shown(*game, "Canvas/LevelCompleteHud"));
    }
}

TEST(Screens, TheSettingsLanguageSwitchChangesEveryTextAtOnce) {
    auto game = StartAt(3);  // English, as the harness starts
    Tap(*game, kBar + "SettingsButton");
    const std::string panel = "Canvas/SettingsHud/Panel/";
    EXPECT_EQ(TextOf(*game, kBar + "TopBar/Level"), "LVL 3");
    EXPECT_EQ(TextOf(*game, panel + "Ribbon/Title"), "SETTINGS");
    EXPECT_EQ(TextOf(*game, panel + "LanguageRow/Button/Label"), "ENGLISH");
    Tap(*game, panel + "LanguageRow/Button");  // the tap's own frame applies the change
    EXPECT_EQ(Engine::Prefs::GetString("lang"), "zh");
    EXPECT_EQ(TextOf(*game, kBar + "TopBar/Level"), "第3关");  // code-built labels follow too
    EXPECT_EQ(TextOf(*game, panel + "Ribbon/Title"), "设置");
    EXPECT_EQ(TextOf(*game, panel + "LanguageRow/Button/Label"), "中文");
    // A second tap leads back to English, so the switch alternates between the two languages and
    // the stored code follows it.
    Tap(*game, panel + "LanguageRow/Button");
    EXPECT_EQ(TextOf(*game, kBar + "TopBar/Level"), "LVL 3");
    EXPECT_EQ(Engine::Prefs::GetString("lang"), "en");
}
