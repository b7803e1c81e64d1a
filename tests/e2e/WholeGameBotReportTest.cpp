// The bot's end-of-level report names the screen the player actually sees, also after earlier levels.
#include <gtest/gtest.h>

#include "bot/AutoPlayer.h"
#include "support/GameHarness.h"

namespace {

TEST(WholeGameBot, TimeUpAfterAWonLevelIsReportedAsTimeUp) {
    TestSupport::GameHarness h;
    h.SaveModelAtLevel(1);
    h.LoadScene("Gameplay");
    auto* bot = h.runtime().FindSystem<Game::Bot::AutoPlayer>();
    ASSERT_NE(bot, nullptr);
    bot->SetEnabled(true);
    for (int i = 0; i < 600 && !h.HasLine("Level: 2 Nominal"); ++i) h.StepSeconds(0.5f);
    ASSERT_TRUE(h.HasLine("AutoPlayer: level complete with 21 stars")) << h.Dump();
    ASSERT_TRUE(h.HasLine("Level: 2 Nominal")) << h.Dump();

    bot->SetMoveTime(100.0f);  // too slow to clear level 2 before its clock ends
    for (int i = 0; i < 1000 && !h.HasLine("time is up, restarting"); ++i) h.StepSeconds(0.5f);
    ASSERT_TRUE(h.HasLine("AutoPlayer: time is up, restarting")) << h.Dump();
    EXPECT_EQ(h.CountLines("AutoPlayer: level complete with "), 1) << h.Dump();
    EXPECT_TRUE(h.HasLine("AutoPlayer: time is up with ")) << h.Dump();
}

}  // namespace
