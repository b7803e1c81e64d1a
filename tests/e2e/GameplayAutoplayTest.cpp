/*
 * Plays the first level with the bot twice over, once inside the test process through the harness
 * and once as the command-line binary. The in-process test records the game's callbacks in one
 * ordered list, so it can check what the last merge sets off as well as how often things happen.
 * The binary can only be judged from outside, so that test reads its exit status and the order of
 * lines in its log.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "bot/AutoPlayer.h"
#include "core/GameStateManager.h"
#include "engine/platform/Time.h"
#include "flow/GamePlayState.h"
#include "game/Managers/GameManager.h"
#include "gameplay/LevelManager.h"
#include "gameplay/Modules/UISpriteManager.h"
#include "support/GameHarness.h"
#include "ui/Hud/LevelComplete/LevelCompleteHudMediator.h"
#include "ui/HudManager.h"

using TestSupport::GameHarness;

TEST(GameplayAutoplay, BotWinsLevelOneAndTheLastMergeAsksForAnInterstitialBeforeTheWin) {
    GameHarness h;
    h.SaveModelAtLevel(1);
    h.LoadScene("Gameplay");
    auto* bot = h.runtime().FindSystem<Game::Bot::AutoPlayer>();
    ASSERT_NE(bot, nullptr);
    EXPECT_FALSE(bot->Enabled());  // off unless asked for
    bot->SetMoveTime(0.6f);
    bot->SetEnabled(true);

    auto* play = dynamic_cast<Game::States::GamePlayState*>(h.Get<Game::Core::GameStateManager>()->Current());
    ASSERT_NE(play, nullptr);
    std::vector<std::string> events;
    // All four callbacks push into the same vector, so its order is the order in which the game
    // raised them. They are added before any frame is stepped by this test, so no merge is missed.
    play->LevelManager()->ON_GOODS_MERGED.Add([&] { events.push_back("merged"); });
    play->LevelManager()->ON_GOODS_OVER.Add([&] { events.push_back("over"); });
    play->GameManager()->ON_TRY_TO_SHOW_INTERSTITIAL.Add([&] { events.push_back("interstitial"); });
    play->UISpriteManager()->ON_SPAWN_UI_SPRITES.Add([&](int, glm::vec3) { events.push_back("stars"); });

    // The level's own clock bounds the loop, so a bot that gets stuck ends in failed checks below,
    // not in an endless run.
    const float limit = float(play->LevelManager()->Model.Time.TotalSeconds());
    while (!play->LevelManager()->GameEnd() && Engine::Time::time() < limit) h.StepFrames(1);
    // The win is held while the last pop and stars play out.
    auto* huds = h.Get<Game::UI::HudManager>();
    EXPECT_FALSE(huds->IsShowed<Game::UI::Hud::LevelCompleteHudMediator>());
    const float won = Engine::Time::time();
    // The wait is capped at 4 s of game time after the win.
    while (!huds->IsShowed<Game::UI::Hud::LevelCompleteHudMediator>() && Engine::Time::time() < won + 4.0f)
        h.StepFrames(1);
    ASSERT_TRUE(huds->IsShowed<Game::UI::Hud::LevelCompleteHudMediator>()) << h.Dump();
    EXPECT_EQ(play->UISpriteManager()->StarsInFlight(), 0);
    EXPECT_EQ(play->LevelManager()->Model.Stars, 21);
    // 21 stars over 7 merges is 3 a merge, which agrees with the "stars 3" line that the binary
    // logs in the next test.
    EXPECT_EQ(std::count(events.begin(), events.end(), "merged"), 7);
    // Must stop the test here, since events.end() - 4 is undefined on a shorter list.
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(events.end() - 4, events.end()),
              (std::vector<std::string>{"stars", "merged", "interstitial", "over"}));
    // Together with the order above, this shows that the first six merges asked for no
    // interstitial.
    EXPECT_EQ(std::count(events.begin(), events.end(), "interstitial"), 1);
    EXPECT_GE(bot->Gestures(), 7);
    h.StepSeconds(1.0f);  // the bot notices the end at its next look
    EXPECT_TRUE(h.HasLine("AutoPlayer: level complete with 21 stars")) << h.Dump();
}

TEST(GameplayAutoplay, HeadlessCommandLineRunPlaysTheSavedLevelToItsWin) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("shelfmatch-autoplay-" + std::to_string(::getpid()));
    // A failed ASSERT returns before the cleanup at the end, so a folder of the same name may
    // still hold an old store.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string bin = SHELFMATCH_BINARY, data = " --data-dir " + dir.string();
    // The saved level reaches the game only through the shared data folder. Single quotes keep the
    // shell from eating the JSON's double quotes.
    ASSERT_EQ(TestSupport::Run(bin + " prefs set model '{\"Level\":1}' --text" + data).status, 0);
    auto run =
        TestSupport::Run(bin + " --headless --scene Gameplay --autoplay --frames 9000 --seed 3" + data);
    EXPECT_EQ(run.status, 0) << run.output;
    const auto merged = run.output.find("AutoPlayer: goods merged, stars 3");
    const auto won = run.output.find("AutoPlayer: level complete with 21 stars");
    EXPECT_NE(merged, std::string::npos) << run.output;
    EXPECT_NE(won, std::string::npos) << run.output;
    // A missing "merged" is npos, the largest size_t, and fails here too. A missing "won" would
    // pass, so it needs its own check above.
    EXPECT_LT(merged, won);
    EXPECT_NE(run.output.find("Change state Game::Level::GoodFollowTouch"), std::string::npos);
    fs::remove_all(dir);
}
