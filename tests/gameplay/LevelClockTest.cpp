/*
 * Tests the countdown of a real level: running out, continuing, pausing and winning. Each test
 * starts a level through PlayFixture, drives it with stepped game time and direct calls on the
 * LevelManager, then reads the remaining seconds from the model and counts the result huds of a
 * given type. The first two tests skip the fixture's settling run, so no seconds are used up
 * before they begin to measure.
 */
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "engine/platform/DateTime.h"
#include "ui/Hud/LevelComplete/LevelCompleteHudMediator.h"
#include "ui/Hud/TimeIsUp/TimeIsUpHudMediator.h"
#include "ui/HudManager.h"

using namespace GameplayTest;
using Game::UI::HudManager;

namespace {

constexpr float kFrame = 0.1f;  // long runs of the clock in coarse frames

double Left(PlayFixture& f) {
    return f.Level().Model.Time.TotalSeconds();
}

template <class T>
int Shown(PlayFixture& f) {
    int n = 0;
    // A failed cast gives null and adds 0, so n counts the huds that are a T or derive from it.
    for (auto& m : f.h().Get<HudManager>()->AdditionalHuds()) n += dynamic_cast<T*>(m.get()) != nullptr;
    return n;
}

}  // namespace

TEST(LevelClock, CountsDownOnTheWallClockShowsTimeUpOnceAndContinuesWithTheGrantedTime) {
    PlayFixture f(1, false);
    const double duration = f.View().Duration;
    ASSERT_GT(duration, 10);
    EXPECT_EQ(Left(f), duration);
    f.h().StepSeconds(1.05f);
    EXPECT_LT(Left(f), duration);
    EXPECT_GT(Left(f), duration - 1.2);

    // 1.05 s have already run, so this brings the total to duration - 0.95 and the level must
    // still be open. The next 2 s go past the end by about 1.05 s, inside the -1.2 bound below.
    f.h().StepSeconds(float(duration) - 2.0f, kFrame);
    EXPECT_EQ(Shown<Game::UI::Hud::TimeIsUpHudMediator>(f), 0);
    EXPECT_FALSE(f.Level().GameEnd());
    f.h().StepSeconds(2.0f, kFrame);
    EXPECT_EQ(Shown<Game::UI::Hud::TimeIsUpHudMediator>(f), 1);
    EXPECT_TRUE(f.Level().GameEnd());
    EXPECT_LE(Left(f), 0.0);
    EXPECT_GT(Left(f), -1.2);
    const double atEnd = Left(f);
    f.h().StepSeconds(3.0f, kFrame);
    EXPECT_EQ(Left(f), atEnd);  // the clock has stopped
    EXPECT_EQ(Shown<Game::UI::Hud::TimeIsUpHudMediator>(f), 1);

    f.Level().ContinueLevel(30.0f);
    EXPECT_TRUE(f.h().HasLine("看广告增加时间"));
    EXPECT_EQ(Left(f), 30.0);
    EXPECT_FALSE(f.Level().GameEnd());
    f.h().StepSeconds(5.05f, kFrame);
    EXPECT_NEAR(Left(f), 25.0, 1.2);
    f.Level().FireGoodsOver();
    EXPECT_EQ(Shown<Game::UI::Hud::LevelCompleteHudMediator>(f), 1);
    EXPECT_TRUE(f.Level().GameEnd());
}

TEST(LevelClock, PausesHoldTheClockAndDoNotNest) {
    // The same run with and without a 20 s pause ends 20 s apart.
    auto leftAfter40 = [](bool pause, bool doublePause) {
        PlayFixture f(1, false);
        f.h().StepSeconds(10.0f, kFrame);
        if (pause) {
            f.Level().Pause();
            f.h().StepSeconds(doublePause ? 12.0f : 20.0f, kFrame);
            if (doublePause) f.Level().Pause();  // replaces the pause start: only the last 8 s are held
            if (doublePause) f.h().StepSeconds(8.0f, kFrame);
            f.Level().Unpause();
            f.Level().Unpause();  // a second resume gives nothing back
        } else {
            f.h().StepSeconds(20.0f, kFrame);
        }
        f.h().StepSeconds(10.05f, kFrame);
        return Left(f);
    };
    const double plain = leftAfter40(false, false);
    // Without a pause 40.05 s run off the clock. A single pause gives back its 20 s; the double
    // one gives back only the 8 s after the second Pause, as the first 12 s stay spent.
    EXPECT_NEAR(leftAfter40(true, false) - plain, 20.0, 1.1);
    EXPECT_NEAR(leftAfter40(true, true) - plain, 8.0, 1.1);
}

TEST(LevelClock, WinningDuringAPauseStillEndsTheLevel) {
    PlayFixture f;
    f.Level().Pause();
    f.Level().FireGoodsOver();
    EXPECT_TRUE(f.Level().GameEnd());
    EXPECT_EQ(Shown<Game::UI::Hud::LevelCompleteHudMediator>(f), 1);
    f.Level().Unpause();
    const double left = Left(f);
    f.h().StepSeconds(3.0f, kFrame);
    EXPECT_EQ(Left(f), left);
    EXPECT_EQ(Shown<Game::UI::Hud::TimeIsUpHudMediator>(f), 0);
}
