// The notice that progress cannot be saved, in the real start scene over a store the game cannot write.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/Prefs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "publisher/LocalizationManager.h"
#include "support/GameHarness.h"
using namespace Game::Publishing;

namespace {

TEST(SaveProblemNotice, TheFirstFailedFlushOfARunShowsTheNoticeOnceInThePlayersLanguage) {
    const std::string dir = (std::filesystem::temp_directory_path() / "shelfmatch-notice").string();
    std::filesystem::remove_all(dir);
    // A store that cannot be read is never written over: every flush of this run fails.
    std::filesystem::create_directories(dir + "/" + Engine::Prefs::kFileName);
    {
        TestSupport::GameHarness healthy;  // a store that saves: nothing to tell
        healthy.LoadScene("Start");
        Engine::Prefs::SetInt("Cash", 900);
        EXPECT_TRUE(Engine::Prefs::Save());
        healthy.StepFrames(3);
        EXPECT_EQ(healthy.scene().Find("SaveProblemNotice"), nullptr);
    }
    TestSupport::GameHarness::Options options;
    options.dataDir = dir;
    {
        TestSupport::GameHarness game(options);
        game.LoadScene("Start");
        Engine::Prefs::SetInt("Cash", 900);
        EXPECT_FALSE(Engine::Prefs::Save());
        game.StepFrames(2);
        Engine::SceneObject* notice = game.scene().Find("SaveProblemNotice");
        ASSERT_NE(notice, nullptr);
        auto* label = notice->Find("Panel/Label")->GetComponent<Engine::Text>();
        const std::string* text = LocalizationManager::GetInstance().GetValue("save_failed");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(label->text(), *text);
        EXPECT_EQ(game.CountLines("Preferences store not saved"), 1);

        // It goes after a few seconds and does not come back for later failures.
        game.StepSeconds(6);
        EXPECT_EQ(game.scene().Find("SaveProblemNotice"), nullptr);
        Engine::Prefs::SetInt("Cash", 901);
        EXPECT_FALSE(Engine::Prefs::Save());
        game.StepFrames(3);
        EXPECT_EQ(game.scene().Find("SaveProblemNotice"), nullptr);
        EXPECT_EQ(game.CountLines("told the player that progress cannot be saved"), 1);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
