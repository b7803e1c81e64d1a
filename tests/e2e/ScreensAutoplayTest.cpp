// The command-line game played by the bot through five levels and their end screens.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/Domain/GameModel.h"
#include "support/GameHarness.h"

// Three processes work on one data folder in turn: the first stores a model, the second plays from
// it and the third prints what was saved. The checks on progress therefore cover what reached the
// disk.
TEST(ScreensAutoplay, FiveLevelsFromLevelOneSaveLevelSixTheirStarsAndUnlockedGoods) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("shelfmatch-autoplay-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string bin = SHELFMATCH_BINARY;
    const std::string data = " --data-dir '" + dir.string() + "'";
    Game::Domain::GameModel start;
    // The JSON comes from the game's own model class, so the other fields keep their defaults.
    start.Level = 1;
    auto set = TestSupport::Run(bin + " prefs set model '" + start.ToJson() + "'" + data);
    ASSERT_EQ(set.status, 0) << set.output;

    auto run = TestSupport::Run("SDL_AUDIODRIVER=dummy " + bin +
                                " --headless --scene Gameplay --autoplay --levels 5 --seed 7" + data);
    // Shows at most the last 4000 characters, where a failed run's end is found. The size test
    // keeps the unsigned subtraction from wrapping on short output.
    EXPECT_EQ(run.status, 0) << run.output.substr(run.output.size() > 4000 ? run.output.size() - 4000 : 0);
    EXPECT_NE(run.output.find("AutoPlayer: ended 5 levels, quitting"), std::string::npos);

    auto get = TestSupport::Run(bin + " prefs get model" + data);
    ASSERT_EQ(get.status, 0) << get.output;
    auto saved = Game::Domain::GameModel::FromJson(get.output);
    // Starting at level 1, five won levels give 1 + 5 = 6.
    EXPECT_EQ(saved->Level, 6);
    EXPECT_GT(saved->Stars, 0);                   // the last level's stars
    EXPECT_FALSE(saved->GoodsPurchased.empty());  // rewards of the won levels
    std::filesystem::remove_all(dir);
}
