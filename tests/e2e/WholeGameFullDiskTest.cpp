// The real binary on a full disk: a file size limit of 0 bytes (which root cannot bypass, unlike a
// read-only folder) makes every write fail as ENOSPC would.
#include <gtest/gtest.h>
#include <unistd.h>

#include "support/WholeGame.h"

namespace {
using WholeGameSupport::Count;
using WholeGameSupport::WholeGame;

TEST_F(WholeGame, ABotRunThatCannotSaveSaysWhereTellsThePlayerAndExitsNonZero) {
    // SIGXFSZ ignored (as the shell passes it on), so the write fails instead of killing the game.
    auto run = TestSupport::Run("trap '' XFSZ; SDL_AUDIODRIVER=dummy prlimit --fsize=0 '" +
                                std::string(SHELFMATCH_BINARY) +
                                "' --headless --seed 3 --autoplay --levels 1 --data-dir '" + _dir + "'");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_EQ(Count(run.output, "Preferences store not saved: "), 1u) << run.output;
    EXPECT_NE(run.output.find("cannot write " + _dir + "/prefs.json"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("log file " + _dir + "/shelfmatch.log cannot be written"), std::string::npos)
        << run.output;
    EXPECT_EQ(Count(run.output, "told the player that progress cannot be saved"), 1u) << run.output;
    EXPECT_NE(run.output.find("progress could not be saved"), std::string::npos) << run.output;
}

// A read-only data folder: what a player sees on a locked-down device. Root writes anyway, so this
// case only means something for other users.
TEST_F(WholeGame, ABotRunOverAReadOnlyFolderExitsNonZero) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    std::filesystem::permissions(_dir,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    auto run = Game("--headless --seed 3 --autoplay --levels 1");
    std::filesystem::permissions(_dir, std::filesystem::perms::owner_all);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("Preferences store not saved"), std::string::npos) << run.output;
}

}  // namespace
