// Interstitials in the real game: the bot clears levels past the tutorial, the fake ad provider shows
// the interstitial at once, and "showInt" paces the next one across restarts of the game.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "bot/AutoPlayer.h"
#include "engine/platform/Prefs.h"
#include "services/Analytics/AnalyticsService.h"
#include "support/GameHarness.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

constexpr long long kTicksPerSecond = 10'000'000;

class PublisherInterstitial : public ::testing::Test {
protected:
    void TearDown() override { Game::Services::AnalyticsService::Install(nullptr); }
    struct Run {
        bool shown;
        std::string showInt;
        std::string log;
    };
    // One start of the game at `secondsLater` past the first, clearing one level at `level`.
    Run ClearLevel(int level, long long secondsLater) {
        Game::Services::AnalyticsService::Install(nullptr);  // a new process records to a new file
        TestSupport::GameHarness::Options o;
        o.dataDir = _dir;
        o.utcStartTicks += secondsLater * kTicksPerSecond;
        TestSupport::GameHarness game(o);
        game.SaveModelAtLevel(level);
        game.LoadScene("Gameplay");
        auto* bot = Game::Bot::AutoPlayer::Current();
        EXPECT_TRUE(bot);
        if (bot) bot->SetEnabled(true);
        for (int i = 0; i < 240 && !game.HasLine("level complete"); ++i) game.StepSeconds(0.5f);
        EXPECT_TRUE(game.HasLine("level complete")) << game.Dump();
        return {game.HasLine("Show ad fake_keyInterstitial"), Engine::Prefs::GetString("showInt"),
                game.Dump()};
    }
    std::string AnalyticsFile(int run) const {
        std::ifstream in(_dir + "/AnalyticLog/AnalyticLog_" + std::to_string(run) + ".txt");
        return {std::istreambuf_iterator<char>(in), {}};
    }
    TestSupport::TempFolder _folder{"interstitial"};
    const std::string _dir = _folder.path;
};

TEST_F(PublisherInterstitial, OnePerIntervalAcrossRestarts) {
    Run first = ClearLevel(1, 0);
    EXPECT_TRUE(first.shown) << first.log;
    EXPECT_NE(first.log.find("Interstitial watched"), std::string::npos);
    EXPECT_NE(first.log.find("Next interstitial from"), std::string::npos);
    EXPECT_FALSE(first.showInt.empty());
    EXPECT_NE(AnalyticsFile(1).find("\"event\":\"interstitial_watched\""), std::string::npos)
        << AnalyticsFile(1);

    // Restarted 30 s later (the configured interval is longer): the stored time holds.
    Run second = ClearLevel(2, 30);
    EXPECT_FALSE(second.shown) << second.log;
    EXPECT_EQ(second.showInt, first.showInt);
    EXPECT_EQ(AnalyticsFile(2).find("interstitial"), std::string::npos);

    // Long after, the next cleared level shows one again.
    Run third = ClearLevel(3, 600);
    EXPECT_TRUE(third.shown) << third.log;
    EXPECT_NE(third.showInt, first.showInt);
}

TEST_F(PublisherInterstitial, TheTutorialLevelShowsNone) {
    Run tutorial = ClearLevel(0, 0);
    EXPECT_FALSE(tutorial.shown) << tutorial.log;
    EXPECT_TRUE(tutorial.showInt.empty());
}

}  // namespace
