/*
 * Runs the game from start-up through its states and judges it by log lines, the services in the
 * root context and the saved "model" text. A test picks its level by saving a model before it
 * loads the scene, because start-up reads the saved level. Later tests leave and re-enter the play
 * state, start the game on damaged copies of the assets, and run the built program as a separate
 * process with its own data directory.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Context.h"
#include "core/GameStartBehaviour.h"
#include "core/GameStateManager.h"
#include "core/Timer.h"
#include "core/TypeName.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "flow/GameEmptyState.h"
#include "flow/GameLoadLevelState.h"
#include "flow/GamePlayState.h"
#include "game/Config/GameConfig.h"
#include "game/Managers/GameManager.h"
#include "gameplay/GameView.h"
#include "gameplay/Level/LevelView.h"
#include "gameplay/LevelManager.h"
#include "gameplay/Modules/UISpriteManager.h"
#include "gameplay/TouchManager.h"
#include "services/Ads/AdsManager.h"
#include "services/Ads/FakeAdsProxy.h"
#include "support/GameHarness.h"
#include "ui/Hud/GamePlay/GamePlayHudMediator.h"
#include "ui/Hud/SplashScreen/SplashScreenHudMediator.h"
#include "ui/HudManager.h"
using namespace Game::Core;

using TestSupport::GameHarness;

namespace {
// Reaches the context through the scene's "Game" object, so the scene must be loaded first.
Game::Core::Context& RootContext(GameHarness& h) {
    auto* root = h.scene().Find("Game");
    EXPECT_NE(root, nullptr);
    return *root->GetComponent<Game::Core::GameStartBehaviour>()->Context();
}
// Levels index this table from 0, the tutorial, so the returned count is itself the first level
// number past the end.
size_t LevelCount(GameHarness& h) {
    return RootContext(h).Get<Game::Config::GameConfig>()->LevelsConfig->Infos.size();
}
}  // namespace

TEST(Flow, FreshInstallInitialisesLoadsAndEntersTheTutorial) {
    GameHarness h;
    h.LoadScene("Gameplay");
    h.StepFrames(300);
    const int init = h.FindLine("Change state Game::States::GameInitializeState");
    // Each search starts at the line found before it, so the three positions prove the order of
    // the states and not just their presence.
    const int load = h.FindLine("Change state Game::States::GameLoadLevelState", init);
    const int tutorial = h.FindLine("Change state Game::States::GameTutorialState", load);
    EXPECT_GE(init, 0) << h.Dump();
    EXPECT_GT(load, init) << h.Dump();
    EXPECT_GT(tutorial, load) << h.Dump();
    EXPECT_FALSE(h.HasLine("Change state Game::States::GamePlayState"));
    EXPECT_FALSE(Engine::Prefs::HasKey("model"));  // nothing saved until something changes
}

TEST(Flow, SavedLevelIsPlayedWithItsGeneratedSize) {
    GameHarness h;
    h.SaveModelAtLevel(3);
    h.LoadScene("Gameplay");
    h.StepFrames(2);
    EXPECT_TRUE(h.HasLine("Change state Game::States::GamePlayState")) << h.Dump();
    // The formula's 29.5 is cut to 29, then raised to the next multiple of three, 30. The step
    // always goes up: level 1 has a nominal 18 and gets 21.
    EXPECT_TRUE(h.HasLine("Level: 3 Nominal: 29 Goods: 30")) << h.Dump();  // 18 * 3^0.45 = 29.5
}

TEST(Flow, LevelPastTheEndOfTheTableWrapsToOneAndIsSavedFirst) {
    size_t levels = 0;
    {
        // The probe lives in its own block so that it is gone before the harness under test is
        // built. Reading the count from the game keeps the test valid when levels are added.
        GameHarness probe;
        probe.LoadScene("Gameplay");
        levels = LevelCount(probe);
    }
    GameHarness h;
    h.SaveModelAtLevel(int(levels));
    h.LoadScene("Gameplay");
    // No frame has been stepped: loading the scene alone carries the game through start-up into
    // the play state, and the wrapped level is already stored by then.
    EXPECT_TRUE(h.HasLine("Level: 1 Nominal: 18 Goods: 21")) << h.Dump();
    EXPECT_TRUE(h.HasLine("Change state Game::States::GamePlayState"));
    EXPECT_EQ(
        Engine::Prefs::GetString("model"),
        R"({"Level":1,"Cash":0,"Stars":0,"Heart":0,"IsVibration":true,"IsNoAds":false,"GoodsPurchased":[]})");
}

TEST(Flow, LeavingThePlayStateLeavesNothingOfTheLevelBehind) {
    GameHarness h;
    h.SaveModelAtLevel(2);
    h.LoadScene("Gameplay");
    h.StepSeconds(2.5f);  // the splash screen has closed itself
    auto& context = h.RootContext();
    auto* states = context.Get<Game::Core::GameStateManager>();
    auto* hud = context.Get<Game::UI::HudManager>();
    auto* touch = context.Get<Game::Gameplay::GameView>()->TouchManager;
    auto* proxy =
        dynamic_cast<Game::Services::FakeAdsProxy*>(context.Get<Game::Services::AdsManager>()->Proxy());
    // Kept across the switches below. It can still be read after the state is left because the
    // manager holds on to the instance and enters the same one again.
    auto* play = dynamic_cast<Game::States::GamePlayState*>(states->Current());
    ASSERT_NE(play, nullptr) << h.Dump();
    ASSERT_NE(proxy, nullptr);
    auto* levelView = context.Get<Game::Level::LevelView>();
    auto* timer = context.Get<Game::Core::Timer>();
    // The count during play is the yardstick for the whole test: leaving the level must lower it,
    // and playing again must bring back exactly this number, or listeners are piling up.
    const int secondListenersWhilePlaying = timer->ONE_SECOND_TICK.Count();
    std::vector<std::string> modules;
    // Records the modules in the order they were added, which is also the order in which they are
    // disposed, so a changed order in the play state fails here.
    for (auto& m : play->LevelModules()) modules.push_back(TypeNameOf(typeid(*m)));
    EXPECT_EQ(modules, (std::vector<std::string>{
                           "Game::Modules::GoodsModule", "Game::Services::VibrateModule",
                           "Game::Modules::UISpritesModule", "Game::Services::InterstitialAdsModule",
                           "Game::Services::GameAnalyticsModule", "Game::Modules::ToolsModule",
                           "Game::Modules::EffectsModule"}));
    EXPECT_TRUE(hud->IsShowed<Game::UI::Hud::GamePlayHudMediator>());
    EXPECT_TRUE(touch->gameObject().activeSelf());
    EXPECT_TRUE(proxy->IsBannerShown());

    states->SwitchToState<Game::States::GameEmptyState>();
    EXPECT_TRUE(play->LevelModules().empty());
    EXPECT_FALSE(hud->IsShowed<Game::UI::Hud::GamePlayHudMediator>());
    for (auto& screen : hud->AdditionalHuds())  // only splash screens that closed themselves stay listed
        EXPECT_NE(dynamic_cast<Game::UI::Hud::SplashScreenHudMediator*>(screen.get()), nullptr);
    EXPECT_FALSE(touch->gameObject().activeSelf());
    EXPECT_FALSE(proxy->IsBannerShown());
    // Compared with the count during play rather than with zero, since listeners that do not
    // belong to the level may remain.
    const int secondListenersAfterLevel = timer->ONE_SECOND_TICK.Count();
    EXPECT_LT(secondListenersAfterLevel, secondListenersWhilePlaying);  // the level clock stopped
    // Read before the next frame is stepped. The object is only marked as destroyed at this point;
    // the search after the frame shows that it has left the scene.
    EXPECT_TRUE(levelView->gameObject().isDestroyed());
    EXPECT_FALSE(context.Contains<Game::Level::LevelView>());
    EXPECT_FALSE(context.Contains<Game::Managers::GameManager>());
    EXPECT_FALSE(context.Contains<Game::Gameplay::LevelManager>());
    EXPECT_FALSE(context.Contains<Game::Modules::UISpriteManager>());
    h.StepFrames(1);
    EXPECT_EQ(h.scene().FindObjectOfType<Game::Level::LevelView>(true), nullptr);

    // What the time-up screen's restart does: the same state object plays the level again.
    states->SwitchToState<Game::States::GameLoadLevelState>();
    EXPECT_EQ(states->Current(), play);
    EXPECT_EQ(play->LevelModules().size(), 7u);
    EXPECT_EQ(timer->ONE_SECOND_TICK.Count(), secondListenersWhilePlaying);
    // One such line per entry: the restart generated the level afresh instead of keeping the first
    // one.
    EXPECT_EQ(h.CountLines("Level: 2 Nominal: "), 2);
    states->SwitchToState<Game::States::GameEmptyState>();
    // Back at the earlier figure after a second round, so a round of play leaves no listener
    // behind.
    EXPECT_EQ(timer->ONE_SECOND_TICK.Count(), secondListenersAfterLevel);

    // What the level-complete screen's next button does: the level it saved is the one loaded.
    Game::Managers::GameManager completed(*context.Get<Game::Config::GameConfig>());
    completed.Model->Level = 5;
    completed.Model->Save();
    states->SwitchToState<Game::States::GameLoadLevelState>();
    EXPECT_TRUE(h.HasLine("Level: 5 Nominal: 37 Goods: 39")) << h.Dump();
}

TEST(Flow, BrokenAuthoredDataStopsStartUpWithOneErrorAndAFailingExit) {
    namespace fs = std::filesystem;
    struct Case {
        const char* file;
        const char* find;
        const char* replace;
        const char* named;  // the field the error must name
    };
    const Case cases[] = {
        {"GameConfig.json", "\"DurationNormal\"", "\"DurationNormall\"", "DurationNormal"},
        {"GameConfig.json", "\"DefaultToolAmount\": 2", "\"DefaultToolAmount\": \"two\"",
         "DefaultToolAmount"},
        {"Configs/LevelsConfig.json", "\"CalculateNominalGoodsCountByFormula\": true",
         "\"CalculateNominalGoodsCountByFormula\": 1", "CalculateNominalGoodsCountByFormula"},
        // A level template is only built when its level loads; start-up checks it anyway.
        {"Prefabs/Levels/Level8.json", "\"Collider\": \"Shelves/Shelf3/Slots/Slot1\"",
         "\"Collider\": \"Shelves/Shelf3/Slots/Nowhere\"", "Collider"},
    };
    const std::string original = Engine::Application::assetsPath();
    for (const Case& c : cases) {
        // The process id keeps test programs running side by side out of each other's copy. The
        // cases use the same path in turn, so it is emptied before each one.
        const fs::path copy = fs::temp_directory_path() / ("shelfmatch-assets-" + std::to_string(::getpid()));
        fs::remove_all(copy);
        fs::copy(original, copy, fs::copy_options::recursive);
        auto text = TestSupport::ReadFile((copy / c.file).string());
        auto at = text.find(c.find);
        // Guards the case itself: if the authored file no longer contains the text, nothing would
        // be damaged and the checks below would be judging intact data. It stops before the assets
        // path is changed.
        ASSERT_NE(at, std::string::npos) << c.file << ": " << c.find;
        text.replace(at, std::string(c.find).size(), c.replace);
        TestSupport::WriteFile((copy / c.file).string(), text);
        // Set before the harness exists, so that the game reads the damaged copy from its first
        // file on.
        Engine::Application::SetAssetsPath(copy.string());
        {
            GameHarness h;
            h.LoadScene("Gameplay");
            h.StepFrames(3);
            int errors = 0;
            // Counts errors and anything more severe. Exactly one is wanted, so a single bad field
            // must not set off a string of follow-up errors.
            for (auto& line : h.Lines()) errors += line.level >= Engine::LogLevel::Error;
            EXPECT_EQ(errors, 1) << c.file << "\n" << h.Dump();
            EXPECT_TRUE(h.HasLine(fs::path(c.file).filename().string())) << h.Dump();
            EXPECT_TRUE(h.HasLine(c.named)) << h.Dump();
            EXPECT_FALSE(h.HasLine("Change state Game::States::GameLoadLevelState")) << c.file;
            EXPECT_TRUE(Engine::Application::isQuitRequested()) << c.file;
            EXPECT_EQ(Engine::Application::exitCode(), 1) << c.file;
        }
        // The path is global: without this, later tests would look for their assets in a folder
        // that is about to be deleted.
        Engine::Application::SetAssetsPath(original);
        fs::remove_all(copy);
    }
}

TEST(Flow, CommandLineRunSavesTheWrappedLevelAndPrefsPrintsTheExactText) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("shelfmatch-cli-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    size_t levels = 0;
    {
        GameHarness probe;
        probe.LoadScene("Gameplay");
        levels = LevelCount(probe);
    }
    // The data directory is added to each command, so that setting the model, playing and reading
    // it back work on the same saved data.
    const std::string bin = SHELFMATCH_BINARY, data = " --data-dir " + dir.string();
    // Apart from the level, the fields hold values unlike those of a new model, such as 40 cash
    // and a purchased good. Had the wrapped save rebuilt the model instead of changing its level,
    // the text read back would show it.
    const std::string model = "{\"Level\":" + std::to_string(levels) +
                              ",\"Cash\":40,\"Stars\":3,\"Heart\":0,\"IsVibration\":false,\"IsNoAds\":true,"
                              "\"GoodsPurchased\":[6]}";
    // Single quotes keep the shell from touching the double quotes inside the JSON.
    ASSERT_EQ(TestSupport::Run(bin + " prefs set model '" + model + "' --text" + data).status, 0);
    auto run = TestSupport::Run(bin + " --headless --scene Gameplay --frames 300 --seed 7" + data);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Level: 1 Nominal: 18 Goods: 21"), std::string::npos) << run.output;
    auto get = TestSupport::Run(bin + " prefs get model" + data);
    // Compares the whole output, closing line break included, so an extra line printed by the
    // command would fail the test too.
    EXPECT_EQ(get.output,
              "{\"Level\":1,\"Cash\":40,\"Stars\":3,\"Heart\":0,\"IsVibration\":false,\"IsNoAds\":true,"
              "\"GoodsPurchased\":[6]}\n");
    fs::remove_all(dir);
}
