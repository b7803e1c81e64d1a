// Screen behaviours that a one-line slip would break without any other test noticing: the splash bar's
// timing, the debug controls, the time-up restart, and the shop's dates and ad-free reward.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/ActionExtensions.h"
#include "core/Callback.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Config/GameConfig.h"
#include "game/Config/GoodConfig.h"
#include "game/Domain/GameModel.h"
#include "game/Domain/TickDate.h"
#include "game/Domain/Wallet.h"
#include "game/GameConstants.h"
#include "game/Managers/GameManager.h"
#include "gameplay/Level/GoodView.h"
#include "gameplay/Modules/ToolModel.h"
#include "publisher/Publisher.h"
#include "publisher/PublisherBridge.h"
#include "services/Ads/AdsManager.h"
#include "ui/ButtonAnimation.h"
#include "ui/Hud/GameMenu/GameMenuHudView.h"
#include "ui/Hud/LevelComplete/LevelCompleteHudMediator.h"
#include "ui/Hud/SplashScreen/SplashScreenHudMediator.h"
#include "ui/HudManager.h"
#include "ui/ScreensTestSupport.h"
using namespace Game::Core;
using namespace Game::Publishing;

using namespace ScreensTesting;

namespace {

constexpr long long kTicksPerSecond = 10'000'000;
constexpr unsigned long long kTicksMask = 0x3FFFFFFFFFFFFFFFULL;
const std::string kProducts = "Canvas/ShopHud/Panel/Products/";

std::unique_ptr<Game::Domain::GameModel> SavedModel() {
    return Game::Domain::GameModel::FromJson(
        Engine::Prefs::GetString(Game::Domain::GameModel::_gameModelKey));
}

// Minutes from now until the date stored under `key`.
double MinutesUntil(const std::string& key) {
    const auto date = Game::Domain::TickDate::LoadDate(key);
    return double(date.ticks - Engine::DateTime::Now().ticks) / kTicksPerSecond / 60.0;
}

// A publisher layer whose videos finish only when the test says so.
class PendingVideoBridge final : public PublisherBridge {
public:
    bool isAndroid() const override { return true; }
    void Call(const std::string& method, const std::vector<PublisherArg>&) override {
        calls.push_back(method);
    }
    int CallInt(const std::string&) override { return 0; }
    bool CallBool(const std::string&) override { return true; }
    std::string CallString(const std::string&) override { return "none"; }
    std::vector<std::string> calls;
};

Engine::Image& SplashBar(GameHarness& game) {
    return *Object(game, "Canvas/SplashScreenHud/Bar/Fill").GetComponent<Engine::Image>();
}

}  // namespace

TEST(ScreensFaults, SplashBarShowsThePreviousFramesProgressAndClosesWhenTheTimeIsUp) {
    GameHarness game;
    game.SaveModelAtLevel(3);
    game.LoadScene("Gameplay");
    ASSERT_TRUE(Shown(game, "Canvas/SplashScreenHud"));
    // SplashScreenDuration is 2 s: at 0.1 s a frame the bar moves 0.05 a frame, one frame behind.
    float last = SplashBar(game).fillAmount();
    int frames = 0;
    while (Shown(game, "Canvas/SplashScreenHud") && frames < 40) {
        game.StepFrames(1, 0.1f);
        ++frames;
        const float fill = SplashBar(game).fillAmount();
        EXPECT_GE(fill, last);
        last = fill;
    }
    EXPECT_FALSE(Shown(game, "Canvas/SplashScreenHud"));
    EXPECT_GE(frames, 19);
    EXPECT_LE(frames, 21);
    // The last frame drew the bar before adding its time: never full.
    EXPECT_LT(last, 1.0f);
    EXPECT_NEAR(last, 0.95f, 0.051f);
}

TEST(ScreensFaults, SplashBarStartsEmptyOnItsFirstFrame) {
    GameHarness game;
    game.SaveModelAtLevel(3);
    game.LoadScene("Gameplay");  // the frame in which the splash opened and first ticked
    EXPECT_FLOAT_EQ(SplashBar(game).fillAmount(), 0.0f);
    game.StepFrames(1, 0.5f);
    EXPECT_GT(SplashBar(game).fillAmount(), 0.0f);
    EXPECT_LT(SplashBar(game).fillAmount(), 0.25f);  // the 0.5 s frame is not counted yet
}

TEST(ScreensFaults, DebugWinOpensTheCompleteScreenWithoutAskingForAnInterstitial) {
    GameHarness::Options o;
    o.developmentBuild = true;
    auto game = StartAt(3, o);
    game->ClearLines();
    Tap(*game, "Canvas/GamePlayHud/CompleteLvlButton");
    EXPECT_TRUE(Shown(*game, "Canvas/LevelCompleteHud"));
    EXPECT_FALSE(game->HasLine("222")) << game->Dump();  // the fake provider's interstitial
    EXPECT_FALSE(Engine::Prefs::HasKey("showInt"));
    EXPECT_EQ(SavedModel()->Level, 4);
}

TEST(ScreensFaults, DebugResetLoadsTheFirstSceneOfTheBuild) {
    GameHarness::Options o;
    o.developmentBuild = true;
    const auto buildOrder = Engine::SceneManager::BuildOrder();
    Engine::SceneManager::SetBuildOrder({"health", "Start", "Gameplay"});
    auto game = StartAt(3, o);
    Tap(*game, "Canvas/GamePlayHud/SettingsButton");
    game->ClearLines();
    Tap(*game, "Canvas/SettingsHud/Panel/ResetBtn");
    EXPECT_FALSE(Engine::Prefs::HasKey(Game::Domain::GameModel::_gameModelKey));
    game->StepFrames(2);
    // The first scene of the build, whose first frame (test mode skips the notice) asks for the start scene.
    const int health = game->FindLine("Scene loaded: health");
    EXPECT_GE(health, 0) << game->Dump();
    EXPECT_FALSE(game->HasLine("Scene loaded: Gameplay"));
    EXPECT_NE(Engine::SceneManager::ActiveScene()->name(), "Gameplay");
    Engine::SceneManager::SetBuildOrder(buildOrder);
}

TEST(ScreensFaults, RestartAfterTimeUpKeepsTheSavedStarsAndRebuildsTheLevel) {
    auto game = StartAt(3);
    const int savedStars = SavedModel()->Stars;
    Level(*game).Model.Stars = savedStars + 42;  // stars of the run about to be lost
    game->StepSeconds(float(SecondsLeft(*game)) + 1.5f, 0.5f);
    ASSERT_TRUE(Shown(*game, "Canvas/TimeIsUpHud"));
    Tap(*game, "Canvas/TimeIsUpHud/Panel/RestartBtn");
    EXPECT_FALSE(Shown(*game, "Canvas/TimeIsUpHud"));
    EXPECT_EQ(SavedModel()->Stars, savedStars);
    EXPECT_EQ(SavedModel()->Level, 3);
    EXPECT_EQ(Level(*game).Model.Stars, savedStars);
    EXPECT_EQ(Level(*game).Model.Level, 3);
    EXPECT_GT(SecondsLeft(*game), 10);
}

TEST(ScreensFaults, TimeUpVideoContinuesOnlyOnceAndTheRestartButtonIsGoneAfterwards) {
    auto game = StartAt(3);
    game->StepSeconds(float(SecondsLeft(*game)) + 1.5f, 0.5f);
    ASSERT_TRUE(Shown(*game, "Canvas/TimeIsUpHud"));
    Tap(*game, "Canvas/TimeIsUpHud/Panel/AdsBtn");
    ASSERT_FALSE(Shown(*game, "Canvas/TimeIsUpHud"));
    // A late report of a rewarded ad, after the screen closed, gives no further time.
    game->StepSeconds(5.0f, 0.5f);
    const double left = SecondsLeft(*game);
    ActionExtensions::SafeInvoke(game->Get<Game::Services::AdsManager>()->ON_REWARDED_WATCHED);
    EXPECT_NEAR(SecondsLeft(*game), left, 0.01);
}

TEST(ScreensFaults, ShopDatesAreStoredAsUtcTicksMarkedLocal) {
    GameHarness::Options o;
    o.utcOffsetSeconds = 8 * 3600;
    auto game = StartAt(3, o);
    Tap(*game, "Canvas/GamePlayHud/ShopButton");
    Tap(*game, kProducts + "Row0/Button");  // coinsSmall: first use, 10 minutes
    const long long stored =
        std::strtoll(Engine::Prefs::GetString("coinsSmallscenarioDate").c_str(), nullptr, 10);
    ASSERT_LT(stored, 0);  // bit 63 marks a local date
    const long long utcNow = game->backend().clock().UtcNowTicks();
    const long long utcTicks = (long long)((unsigned long long)stored & kTicksMask);
    EXPECT_NEAR(double(utcTicks - utcNow) / kTicksPerSecond, 600.0, 1.0);
    // Read back in the same zone it is the same moment: the row cools down for 10 minutes, not 8 hours more.
    EXPECT_NEAR(MinutesUntil("coinsSmallscenarioDate"), 10, 0.01);
}

TEST(ScreensFaults, AOneEntryScenarioUsesItsEntryForEveryUse) {
    auto game = StartAt(3);
    Tap(*game, "Canvas/GamePlayHud/ShopButton");
    const std::string row = kProducts + "Row2/";  // noAds: Scenario [1440]
    for (int use = 0; use < 2; ++use) {
        SCOPED_TRACE(use);
        Tap(*game, row + "Button");
        EXPECT_EQ(Engine::Prefs::GetInt("noAdsscenarioIndex"), use + 1);
        EXPECT_NEAR(MinutesUntil("noAdsscenarioDate"), 1440, 0.01);
        Game::Domain::TickDate::SaveDate("noAdsscenarioDate", Engine::DateTime::Now());
        // A bought row is not offered again; un-owned, the shop opened again offers it by the scenario rule.
        game->Get<Game::Managers::GameManager>()->Model->IsNoAds = false;
        Tap(*game, "Canvas/ShopHud/Panel/CloseBtn");
        game->StepFrames(2);
        Tap(*game, "Canvas/GamePlayHud/ShopButton");
        game->StepFrames(2);
        ASSERT_TRUE(Object(*game, row + "Button").GetComponent<Engine::Button>()->interactable());
    }
}

TEST(ScreensFaults, AdFreeFromTheShopTakesEffectFromTheNextLevel) {
    auto game = StartAt(3);
    auto* ads = game->Get<Game::Services::AdsManager>();
    Tap(*game, "Canvas/GamePlayHud/ShopButton");
    Tap(*game, kProducts + "Row2/Button");
    EXPECT_TRUE(SavedModel()->IsNoAds);
    EXPECT_FALSE(ads->IsNoAds());
    Tap(*game, "Canvas/ShopHud/Panel/CloseBtn");
    // The ads manager of this level still shows an interstitial when asked.
    game->ClearLines();
    ads->ShowInterstitial();
    EXPECT_TRUE(game->HasLine("222")) << game->Dump();

    Level(*game).FireGoodsOver();
    game->StepFrames(2);
    Tap(*game, "Canvas/LevelCompleteHud/NextBtn");
    game->StepSeconds(2.5f, 0.1f);
    EXPECT_EQ(Level(*game).Model.Level, 4);
    EXPECT_TRUE(ads->IsNoAds());
}

TEST(ScreensFaults, ShopCashRewardReachesTheWalletAndTheGameplayBar) {
    auto game = StartAt(3);
    const int cash = Game::Domain::Wallet::Balance();
    Tap(*game, "Canvas/GamePlayHud/ShopButton");
    Tap(*game, kProducts + "Row1/Button");  // coinsBig: 300
    EXPECT_EQ(Game::Domain::Wallet::Balance(), cash + 300);
    EXPECT_NE(TextOf(*game, "Canvas/GamePlayHud/TopBar/Cash/Text").find(std::to_string(cash + 300)),
              std::string::npos);
}

TEST(ScreensFaults, MenuViewRaisesItsButtonsOnlyWhileShown) {
    auto game = StartAt(3);
    auto& menu = Object(*game, "Canvas/GameMenuHud");
    auto* view = menu.GetComponent<Game::UI::Hud::GameMenuHudView>();
    int settings = 0, level = 0;
    Callback<> onSettings([&] { ++settings; }), onLevel([&] { ++level; });
    view->SETTINGS_CLICKED.Add(onSettings);
    view->LEVEL_CLICKED.Add(onLevel);
    auto* settingsButton = Object(*game, "Canvas/GameMenuHud/SettingsButton").GetComponent<Engine::Button>();
    auto* levelButton = Object(*game, "Canvas/GameMenuHud/LevelButton").GetComponent<Engine::Button>();
    menu.SetActive(true);
    settingsButton->Press();
    EXPECT_EQ(settings, 1);
    EXPECT_EQ(level, 0);
    levelButton->Press();
    EXPECT_EQ(level, 1);
    menu.SetActive(false);
    settingsButton->Press();
    levelButton->Press();
    EXPECT_EQ(settings, 1);
    EXPECT_EQ(level, 1);
    menu.SetActive(true);  // shown again: each button answers once, not once per showing
    settingsButton->Press();
    levelButton->Press();
    EXPECT_EQ(settings, 2);
    EXPECT_EQ(level, 2);
    menu.SetActive(false);
    view->SETTINGS_CLICKED.Remove(onSettings);
    view->LEVEL_CLICKED.Remove(onLevel);
}

TEST(ScreensFaults, GameplayBarLabelsFollowEveryChangeOfTheLevelModel) {
    auto game = StartAt(3);
    auto& model = Level(*game).Model;
    const std::string bar = "Canvas/GamePlayHud/TopBar/";
    for (int stars : {17, 18}) {
        model.Stars = stars;
        model.SetChanged();
        const std::string label = TextOf(*game, bar + "Stars/Text");
        EXPECT_TRUE(label.ends_with(" " + std::to_string(stars))) << label;
    }
    EXPECT_EQ(TextOf(*game, bar + "Level"), "LVL 3");
}

TEST(ScreensFaults, PurchaseScreenShowsTheToolAndTakesARewardedAdFromTheAdsManager) {
    auto game = StartAt(3);
    auto& hint = *Level(*game).ToolsMap.at(Game::Config::ToolType::Hint);
    hint.Amount = 0;
    auto* icon = Object(*game, "Canvas/PurchaseToolHud/Panel/Icon").GetComponent<Engine::Image>();
    icon->SetSprite(nullptr);
    Tap(*game, "Canvas/ToolsHud/HintSlot");
    ASSERT_TRUE(Shown(*game, "Canvas/PurchaseToolHud"));
    EXPECT_EQ(icon->sprite(), hint.Icon);
    EXPECT_NE(
        TextOf(*game, "Canvas/PurchaseToolHud/Panel/RewardAmount").find(std::to_string(hint.RewardAmount)),
        std::string::npos);
    auto* ads = game->Get<Game::Services::AdsManager>();
    ActionExtensions::SafeInvoke(ads->ON_REWARDED_WATCHED);
    EXPECT_FALSE(Shown(*game, "Canvas/PurchaseToolHud"));
    EXPECT_EQ(hint.Amount, hint.RewardAmount);
    EXPECT_EQ(Engine::Prefs::GetInt("toolHint"), hint.RewardAmount);
    EXPECT_FALSE(Level(*game).IsPaused());
    ActionExtensions::SafeInvoke(ads->ON_REWARDED_WATCHED);  // the screen is closed: nothing more
    EXPECT_EQ(hint.Amount, hint.RewardAmount);
}

TEST(ScreensFaults, ARowThatBecomesUsableLeavesTheOtherCountdownsRunning) {
    auto game = StartAt(3);
    Tap(*game, "Canvas/GamePlayHud/ShopButton");
    Tap(*game, kProducts + "Row0/Button");  // coinsSmall: 10 minutes
    Tap(*game, kProducts + "Row1/Button");  // coinsBig: 60 minutes
    game->StepSeconds(10 * 60 + 1, 0.5f);
    EXPECT_TRUE(Object(*game, kProducts + "Row0/Button").GetComponent<Engine::Button>()->interactable());
    const std::string before = TextOf(*game, kProducts + "Row1/Button/Label");
    game->StepSeconds(61, 0.5f);
    const std::string after = TextOf(*game, kProducts + "Row1/Button/Label");
    EXPECT_NE(before, after);
    EXPECT_NE(after.find("48min"), std::string::npos) << after;
    EXPECT_FALSE(Object(*game, kProducts + "Row1/Button").GetComponent<Engine::Button>()->interactable());
}

TEST(ScreensFaults, AMissingUseCountWithinARunningCycleCountsAsNoUse) {
    auto game = StartAt(3);
    // The cycle is still running, but the store lost the product's use count.
    Game::Domain::TickDate::SaveDate("coinsSmallallScenariosDate", Engine::DateTime::Now().AddSeconds(3600));
    Engine::Prefs::DeleteKey("coinsSmallscenarioIndex");
    Tap(*game, "Canvas/GamePlayHud/ShopButton");
    Tap(*game, kProducts + "Row0/Button");
    EXPECT_EQ(Engine::Prefs::GetInt("coinsSmallscenarioIndex"), 1);
    EXPECT_NEAR(MinutesUntil("coinsSmallscenarioDate"), 10, 0.01);
    EXPECT_NEAR(MinutesUntil("coinsSmallallScenariosDate"), 60, 0.01);  // not restarted
}

TEST(ScreensFaults, ASplashHiddenBeforeItsTimeStopsFollowingTheClock) {
    GameHarness game;
    game.SaveModelAtLevel(3);
    game.LoadScene("Gameplay");
    game.StepFrames(3, 0.1f);
    ASSERT_TRUE(Shown(game, "Canvas/SplashScreenHud"));
    game.Get<Game::UI::HudManager>()->HideAdditional<Game::UI::Hud::SplashScreenHudMediator>();
    EXPECT_FALSE(Shown(game, "Canvas/SplashScreenHud"));
    const float fill = SplashBar(game).fillAmount();
    game.StepFrames(30, 0.1f);
    EXPECT_EQ(SplashBar(game).fillAmount(), fill);
}

TEST(ScreensFaults, AVideoThatFinishesAfterTheRestartGivesTheNewRunNoTime) {
    auto game = StartAt(3);
    auto* bridge = new PendingVideoBridge;
    auto previous = PublisherBridge::Install(std::unique_ptr<PublisherBridge>(bridge));
    Publisher::instance->isTest = false;
    game->StepSeconds(float(SecondsLeft(*game)) + 1.5f, 0.5f);
    ASSERT_TRUE(Shown(*game, "Canvas/TimeIsUpHud"));
    Tap(*game, "Canvas/TimeIsUpHud/Panel/AdsBtn");
    EXPECT_EQ(bridge->calls, std::vector<std::string>{"openVideo"});
    EXPECT_TRUE(Shown(*game, "Canvas/TimeIsUpHud"));  // waiting for the video
    Tap(*game, "Canvas/TimeIsUpHud/Panel/RestartBtn");
    game->StepSeconds(3.0f, 0.5f);
    const double left = SecondsLeft(*game);
    // The new run's time runs out too; then the layer reports the first video finished, too late.
    game->StepSeconds(float(left) + 1.5f, 0.5f);
    ASSERT_TRUE(Shown(*game, "Canvas/TimeIsUpHud"));
    Publisher::instance->rewardEvent.Invoke();
    game->StepFrames(1);
    EXPECT_TRUE(Shown(*game, "Canvas/TimeIsUpHud"));  // the new screen stays, still offering its own choice
    EXPECT_TRUE(Level(*game).GameEnd());
    Publisher::instance->isTest = true;
    PublisherBridge::Install(std::move(previous));
}

TEST(ScreensFaults, WithFourGoodsLeftTheHintSlotStillAnswers) {
    auto game = StartAt(3);
    int left = 0;
    game->scene().ForEachObject([&](Engine::SceneObject& o) {
        if (o.CompareTag(Game::Level::GoodView::kTag) && ++left > 4) o.Destroy();
    });
    game->StepFrames(1);
    Level(*game).ToolsMap.at(Game::Config::ToolType::Hint)->Amount = 0;
    Tap(*game, "Canvas/ToolsHud/HintSlot");
    EXPECT_TRUE(Shown(*game, "Canvas/PurchaseToolHud"));
}

TEST(ScreensFaults, ButtonsEaseToTheirPressedSizeAndSpringBack) {
    Engine::Time::Reset();
    Engine::Scene scene{"Button", 0};
    auto& anim = scene.CreateObject("B").AddComponent<Game::UI::ButtonAnimation>();
    auto step = [&](float seconds) {
        Engine::Time::AdvanceFrame(seconds);
        anim.Update();
        return anim.CurrentScale();
    };
    anim.OnPointerDown();
    const float half = step(Game::UI::ButtonAnimation::_durationIn / 2);
    EXPECT_LT(half, 1.0f);
    EXPECT_GT(half, Game::UI::ButtonAnimation::_toScaleIn);
    EXPECT_FLOAT_EQ(step(Game::UI::ButtonAnimation::_durationIn / 2), Game::UI::ButtonAnimation::_toScaleIn);
    EXPECT_FLOAT_EQ(step(0.1f), Game::UI::ButtonAnimation::_toScaleIn);  // held: it stays
    anim.OnPointerUp();
    const float back = step(Game::UI::ButtonAnimation::_durationOut / 2);
    EXPECT_GT(back, Game::UI::ButtonAnimation::_toScaleIn);
    EXPECT_NE(back, 1.0f);
    EXPECT_FLOAT_EQ(step(Game::UI::ButtonAnimation::_durationOut / 2), 1.0f);
    EXPECT_FLOAT_EQ(step(0.1f), 1.0f);
    EXPECT_FLOAT_EQ(anim.transform().localScale().x, 1.0f);
}

TEST(ScreensFaults, ARowWithLessThanASecondLeftOpensDisabled) {
    auto game = StartAt(3);
    Game::Domain::TickDate::SaveDate("coinsSmallscenarioDate", Engine::DateTime::Now().AddSeconds(0.5));
    Tap(*game, "Canvas/GamePlayHud/ShopButton");
    EXPECT_FALSE(Object(*game, kProducts + "Row0/Button").GetComponent<Engine::Button>()->interactable());
    game->StepSeconds(1.0f, 0.1f);
    EXPECT_TRUE(Object(*game, kProducts + "Row0/Button").GetComponent<Engine::Button>()->interactable());
}

TEST(ScreensFaults, AClosedPurchaseScreenNoLongerFollowsTheTool) {
    auto game = StartAt(3);
    auto& hint = *Level(*game).ToolsMap.at(Game::Config::ToolType::Hint);
    hint.Amount = 0;
    Tap(*game, "Canvas/ToolsHud/HintSlot");
    ASSERT_TRUE(Shown(*game, "Canvas/PurchaseToolHud"));
    Tap(*game, "Canvas/PurchaseToolHud/Panel/CloseBtn");
    const std::string label = TextOf(*game, "Canvas/PurchaseToolHud/Panel/RewardAmount");
    hint.RewardAmount += 5;
    hint.SetChanged();
    EXPECT_EQ(TextOf(*game, "Canvas/PurchaseToolHud/Panel/RewardAmount"), label);
    hint.RewardAmount -= 5;
}

TEST(ScreensFaults, APremiumMultipleOfOneMakesEveryLevelButTheTutorialPremium) {
    auto game = StartAt(3);
    auto* config = game->Get<Game::Config::GameConfig>();
    const int multiple = config->PremiumGoodLevelMultiple;
    config->PremiumGoodLevelMultiple = 1;
    Level(*game).FireGoodsOver();
    Game::UI::Hud::LevelCompleteHudMediator* screen = nullptr;
    for (auto& m : game->Get<Game::UI::HudManager>()->AdditionalHuds())
        if (auto* c = dynamic_cast<Game::UI::Hud::LevelCompleteHudMediator*>(m.get())) screen = c;
    ASSERT_TRUE(screen);
    for (int level : {3, 7}) {
        auto* good = screen->GetRewardConfig(level);
        ASSERT_TRUE(good) << level;
        EXPECT_TRUE(good->IsPremium) << level;
    }
    if (auto* good = screen->GetRewardConfig(0)) EXPECT_FALSE(good->IsPremium);
    config->PremiumGoodLevelMultiple = 0;  // never premium, and no division by zero
    for (int level : {3, 10})
        if (auto* good = screen->GetRewardConfig(level)) EXPECT_FALSE(good->IsPremium) << level;
    config->PremiumGoodLevelMultiple = multiple;
}
