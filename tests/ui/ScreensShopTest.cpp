// The shop of ad-rewarded products: rewards, cooldown scenarios stored as dates, cycles across restarts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/platform/Prefs.h"
#include "game/Domain/GameModel.h"
#include "game/Domain/TickDate.h"
#include "game/Domain/Wallet.h"
#include "game/GameConstants.h"
#include "ui/Hud/Shop/ShopHudMediator.h"
#include "ui/ScreensTestSupport.h"

using namespace ScreensTesting;

namespace {

const std::string kRow =
    "Canvas/ShopHud/Panel/Products/Row0/";  // "coinsSmall": 100 cash, [5, 10, 30, 60] min
constexpr long long kTicksPerSecond = 10'000'000;

double MinutesUntil(const std::string& key) {
    const auto date = Game::Domain::TickDate::LoadDate(key);
    return double(date.ticks - Engine::DateTime::Now().ticks) / kTicksPerSecond / 60.0;
}

bool Usable(GameHarness& game) {
    return Object(game, kRow + "Button").GetComponent<Engine::Button>()->interactable();
}

std::string Free() {
    return std::string(Game::GameConstants::AdsIcon) + " FREE";
}

}  // namespace

TEST(ScreensShop, ScenarioCooldownsGrowWithUseAndTheCycleStartsOverAfterARestart) {
    // A data folder of the test's own, so it outlives the first run of the game.
    const auto dataDir =
        std::filesystem::temp_directory_path() / ("shelfmatch-shop-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    GameHarness::Options o;
    o.dataDir = dataDir.string();
    auto game = StartAt(3, o);
    const int cash = Game::Domain::Wallet::Balance();
    Tap(*game, "Canvas/GamePlayHud/ShopButton");
    ASSERT_TRUE(Usable(*game));
    EXPECT_EQ(TextOf(*game, kRow + "Button/Label"), Free());

    // First use of a cycle: the reward, index 1, a 10-minute cooldown, the cycle ends in 24 hours.
    Tap(*game, kRow + "Button");
    // The reward lands in the one balance and shows on the bar in the same frame.
    EXPECT_EQ(Game::Domain::Wallet::Balance(), cash + 100);
    EXPECT_EQ(TextOf(*game, "Canvas/GamePlayHud/TopBar/Cash/Text"),
              std::string(Game::GameConstants::CashIcon) + " " + std::to_string(cash + 100));
    EXPECT_TRUE(game->HasLine("OnProductPurchased. ProductID: coinsSmall"));
    EXPECT_EQ(Engine::Prefs::GetInt("coinsSmallscenarioIndex"), 1);
    EXPECT_NEAR(MinutesUntil("coinsSmallscenarioDate"), 10, 0.01);
    EXPECT_NEAR(MinutesUntil("coinsSmallallScenariosDate"), 24 * 60, 0.01);
    EXPECT_FALSE(Usable(*game));
    game->StepFrames(1);
    EXPECT_EQ(TextOf(*game, kRow + "Button/Label"),
              std::string(Game::GameConstants::TimerIcon) + " 9min 59sec");

    // The countdown runs out while the shop is open; the second use takes 30 minutes.
    game->StepSeconds(10 * 60 + 1, 0.5f);
    EXPECT_TRUE(Usable(*game));
    EXPECT_EQ(TextOf(*game, kRow + "Button/Label"), Free());
    Tap(*game, kRow + "Button");
    EXPECT_EQ(Engine::Prefs::GetInt("coinsSmallscenarioIndex"), 2);
    EXPECT_NEAR(MinutesUntil("coinsSmallscenarioDate"), 30, 0.01);
    const std::string cycleEnd = Engine::Prefs::GetString("coinsSmallallScenariosDate");
    game.reset();

    // Started again a day later: the cooldown is over, and the next use restarts the cycle.
    o.utcStartTicks += 25LL * 3600 * kTicksPerSecond;
    game = StartAt(3, o);
    Tap(*game, "Canvas/GamePlayHud/ShopButton");
    EXPECT_TRUE(Usable(*game));
    EXPECT_EQ(Engine::Prefs::GetInt("coinsSmallscenarioIndex"), 2);  // examined only when an ad completes
    Tap(*game, kRow + "Button");
    EXPECT_TRUE(game->HasLine("Reset. All Scenarios Date "));
    EXPECT_EQ(Engine::Prefs::GetInt("coinsSmallscenarioIndex"), 1);
    EXPECT_NEAR(MinutesUntil("coinsSmallscenarioDate"), 10, 0.01);
    EXPECT_NE(Engine::Prefs::GetString("coinsSmallallScenariosDate"), cycleEnd);
    EXPECT_NEAR(MinutesUntil("coinsSmallallScenariosDate"), 24 * 60, 0.01);
    game.reset();
    std::filesystem::remove_all(dataDir);
}

TEST(ScreensShop, DurationsComeFromTheScenarioOfTheBuildKind) {
    struct Case {
        bool debug;
        double minutes[4];  // four uses in one cycle
    } cases[] = {{false, {10, 30, 60, 60}}, {true, {1, 2, 3, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.debug ? "debug" : "release");
        GameHarness::Options o;
        o.developmentBuild = c.debug;
        auto game = StartAt(3, o);
        Tap(*game, "Canvas/GamePlayHud/ShopButton");
        for (double minutes : c.minutes) {
            Tap(*game, kRow + "Button");
            EXPECT_NEAR(MinutesUntil("coinsSmallscenarioDate"), minutes, 0.01);
            // Skip the cooldown as if the shop had been closed meanwhile.
            Game::Domain::TickDate::SaveDate("coinsSmallscenarioDate", Engine::DateTime::Now());
            game->backend().SetFocus(false);
            game->StepFrames(1);
            game->backend().SetFocus(true);
            game->StepFrames(2);
            ASSERT_TRUE(Usable(*game));
        }
    }
}

TEST(ScreensShop, ReturningToTheForegroundReadsTheCountdownsAgain) {
    auto game = StartAt(3);
    Tap(*game, "Canvas/GamePlayHud/ShopButton");
    Tap(*game, kRow + "Button");
    game->StepFrames(1);
    // Three minutes in the background: the date moves on while no frame runs.
    game->backend().SetFocus(false);
    game->StepFrames(1);
    auto& clock = game->backend().clock();
    clock.SetUtcNowTicks(clock.UtcNowTicks() + 180 * kTicksPerSecond);
    game->backend().SetFocus(true);
    game->StepFrames(1);
    EXPECT_EQ(TextOf(*game, kRow + "Button/Label"),
              std::string(Game::GameConstants::TimerIcon) + " 6min 59sec");
}

// Bought for good: the row says so and counts down to nothing, now and when the shop opens again.
TEST(ScreensShop, NoAdsProductSetsTheSavedFlagAndStaysOwnedWithoutACountdown) {
    auto game = StartAt(3);
    Tap(*game, "Canvas/GamePlayHud/ShopButton");
    const std::string row = "Canvas/ShopHud/Panel/Products/Row2/";
    EXPECT_EQ(TextOf(*game, row + "Amount"), "FOREVER");  // its authored label stays
    EXPECT_EQ(TextOf(*game, "Canvas/ShopHud/Panel/Products/Row0/Amount"),
              "<color=#00FF00FF>" + std::string(Game::GameConstants::CashIcon) + " 100</color>");
    Tap(*game, row + "Button");
    EXPECT_TRUE(Game::Domain::GameModel::FromJson(Engine::Prefs::GetString("model"))->IsNoAds);
    EXPECT_FALSE(Object(*game, row + "Button").GetComponent<Engine::Button>()->interactable());
    EXPECT_FALSE(Shown(*game, row + "Picture/Glow"));
    game->StepSeconds(1.0f, 0.1f);
    EXPECT_EQ(TextOf(*game, row + "Button/Label"), "OWNED");
    Tap(*game, "Canvas/ShopHud/Panel/CloseBtn");
    Tap(*game, "Canvas/GamePlayHud/ShopButton");
    game->StepSeconds(1.0f, 0.1f);
    EXPECT_EQ(TextOf(*game, row + "Button/Label"), "OWNED");
    EXPECT_FALSE(Object(*game, row + "Button").GetComponent<Engine::Button>()->interactable());
}
