// The whole game as a player gets it: the real binary, headless, from fresh data folders, checked by
// its log, its saved preferences and the files it writes.
#include "e2e/support/WholeGame.h"

using namespace WholeGameSupport;

namespace {

TEST_F(WholeGame, FlowFreshInstallGoesThroughInitialiseLoadAndTutorialStates) {
    std::string out = Play("--scene Gameplay --frames 300");
    ExpectInOrder(out, {"Change state Game::States::GameInitializeState",
                        "Change state Game::States::GameLoadLevelState",
                        "Change state Game::States::GameTutorialState"});
    EXPECT_EQ(out.find("Change state Game::States::GamePlayState"), std::string::npos) << out;
}

TEST_F(WholeGame, FlowSavedLevelThreeEntersPlayWithItsCounts) {
    SaveModel(R"({"Level":3})");
    std::string out = Play("--scene Gameplay --frames 300");
    ExpectInOrder(out, {"Change state Game::States::GameLoadLevelState", "Level: 3 Nominal: 29 Goods: 30",
                        "Change state Game::States::GamePlayState"});
}

TEST_F(WholeGame, FlowLevelPastTheTableWrapsToOneAndSavesTheExactModelText) {
    SaveModel(R"({"Level":51})");  // the level table holds entries 0..50
    std::string out = Play("--scene Gameplay --frames 60");
    ExpectInOrder(out, {"Change state Game::States::GameLoadLevelState", "Level: 1 Nominal: 18 Goods: 21",
                        "Change state Game::States::GamePlayState"});
    // Saved before the level was built, as the compact text of a model with fresh values.
    EXPECT_EQ(
        Pref("model"),
        R"({"Level":1,"Cash":0,"Stars":0,"Heart":0,"IsVibration":false,"IsNoAds":false,"GoodsPurchased":[]})");
}

TEST_F(WholeGame, FlowDamagedSaveStartsFreshWithoutOverwritingTheSavedText) {
    for (const char* damaged : {"garbage", R"({"Level":"x"})", "[1,2]"}) {
        SCOPED_TRACE(damaged);
        SaveModel(damaged);
        std::string out = Play("--scene Gameplay --frames 120");
        ExpectInOrder(out, {"Change state Game::States::GameLoadLevelState", "[exception] ",
                            "Change state Game::States::GameTutorialState"});
        EXPECT_EQ(Pref("model"), damaged);  // kept until the player's next progress is saved
    }
}

TEST_F(WholeGame, GameplayAutoplayWinsLevelOneThroughMergesToTheLevelCompleteScreen) {
    SaveModel(R"({"Level":1})");
    std::string out = Play("--scene Gameplay --autoplay --levels 1 --frames 9000");
    ExpectInOrder(out, {"Level: 1 Nominal: 18 Goods: 21", "Change state Game::Level::GoodFollowTouch",
                        "Change state Game::Level::GoodMoveToPosition", "AutoPlayer: goods merged, stars 3",
                        "AutoPlayer: goods merged, stars 21", "AutoPlayer: level complete with 21 stars",
                        "AutoPlayer: ended 1 levels, quitting"});
    EXPECT_NE(Pref("model").find(R"("Level":2)"), std::string::npos);
}

TEST_F(WholeGame, ScreensAutoplayFiveLevelsSavesLevelSixStarsAndAnUnlockedGood) {
    SaveModel(R"({"Level":1})");
    std::string out = Play("--scene Gameplay --autoplay --levels 5 --frames 60000");
    EXPECT_EQ(Count(out, "AutoPlayer: level complete with "), 5u) << out;
    EXPECT_NE(out.find("AutoPlayer: ended 5 levels, quitting"), std::string::npos) << out;
    const std::string model = Pref("model");
    EXPECT_EQ(model.rfind(R"({"Level":6,)", 0), 0u) << model;
    const int stars = LastLevelStars(out);
    ASSERT_GT(stars, 0) << out;
    EXPECT_NE(model.find(R"("Stars":)" + std::to_string(stars) + ","), std::string::npos) << model;
    EXPECT_EQ(model.find(R"("GoodsPurchased":[])"), std::string::npos) << model;
    EXPECT_NE(model.find(R"("GoodsPurchased":[)"), std::string::npos) << model;
}

TEST_F(WholeGame, ScreensAutoplayRestartsALevelWhoseTimeRanOutAndKeepsTheSavedLevel) {
    SaveModel(R"({"Level":2})");
    // A move every 100 s: the clock runs out long before the wall is cleared, twice.
    std::string out = Play("--scene Gameplay --autoplay --autoplay-move-time 100 --levels 2 --frames 60000");
    ExpectInOrder(
        out, {"Level: 2 Nominal:", "AutoPlayer: time is up with ", "AutoPlayer: time is up, restarting",
              "Level: 2 Nominal:", "AutoPlayer: time is up with ", "AutoPlayer: ended 2 levels, quitting"});
    EXPECT_EQ(out.find("Level: 3 Nominal:"), std::string::npos) << out;
    EXPECT_EQ(Pref("model").rfind(R"({"Level":2)", 0), 0u) << Pref("model");
}

TEST_F(WholeGame, PublisherAutoplayGoesFromHealthThroughStartIntoGameplay) {
    std::string out = Play("--autoplay --frames 600");
    ExpectInOrder(out, {"Scene loaded: health", "Scene loaded: Start", "AutoPlayer: tap Agree",
                        "AutoPlayer: tap StartButton", "Scene loaded: Gameplay",
                        "Change state Game::States::GameInitializeState"});
}

TEST_F(WholeGame, PublisherChannelDecidesTheNoticeAndTheLanguage) {
    // vivo shows the notice (the rights holder is asked for) for 3 s before the start screen.
    std::string early = Play("--frames 170 --publisher-test off --channel vivo");
    EXPECT_NE(early.find("getRuanZhu"), std::string::npos) << early;
    EXPECT_EQ(early.find("Scene loaded: Start"), std::string::npos) << early;
    EXPECT_EQ(Pref("lang"), "zh");
    std::string late = Play("--frames 200 --publisher-test off --channel vivo");
    EXPECT_NE(late.find("Scene loaded: Start"), std::string::npos) << late;

    // overseas: no notice, straight on, and English even over a stored Chinese choice.
    ASSERT_EQ(Game("prefs set lang zh").status, 0);
    std::string overseas = Play("--frames 5 --publisher-test off --channel overseas");
    EXPECT_EQ(overseas.find("getRuanZhu"), std::string::npos) << overseas;
    EXPECT_NE(overseas.find("Scene loaded: Start"), std::string::npos) << overseas;
    EXPECT_EQ(Pref("lang"), "en");
}

TEST_F(WholeGame, PublisherInterstitialOncePerIntervalAndKeptAcrossARestart) {
    SaveModel(R"({"Level":1})");
    std::string first = Play("--scene Gameplay --autoplay --levels 2 --frames 30000");
    ASSERT_EQ(Count(first, "AutoPlayer: level complete with "), 2u) << first;
    // Level 1's last merge shows one; level 2, cleared well inside the interval, shows none.
    EXPECT_EQ(Count(first, "Show ad fake_keyInterstitial"), 1u) << first;
    ExpectInOrder(
        first, {"Level: 1 Nominal:", "Show ad fake_keyInterstitial", "Interstitial watched",
                "Next interstitial from ", "AutoPlayer: level complete with 21 stars", "Level: 2 Nominal:"});
    EXPECT_EQ(Count(Analytics(1), R"("event":"interstitial_watched")"), 1u) << Analytics(1);
    const std::string showInt = Pref("showInt");
    ASSERT_FALSE(showInt.empty());

    // A restart straight after: the stored time holds, so level 3 shows none either.
    std::string second = Play("--scene Gameplay --autoplay --levels 1 --frames 30000");
    ASSERT_NE(second.find("Level: 3 Nominal:"), std::string::npos) << second;
    EXPECT_NE(second.find("AutoPlayer: level complete with "), std::string::npos) << second;
    EXPECT_EQ(second.find("Show ad fake_keyInterstitial"), std::string::npos) << second;
    EXPECT_EQ(Pref("showInt"), showInt);
    EXPECT_EQ(Analytics(2).find("interstitial"), std::string::npos) << Analytics(2);
}

}  // namespace
