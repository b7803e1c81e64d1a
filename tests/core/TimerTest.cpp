/*
 * Checks the frame timer, the delayed-action queue and the log switch against clocks the tests
 * move by hand. Timer tests set a simulated uptime and then call Update, counting callbacks in a
 * Counter; delayer tests advance the engine's frame clock and then call Tick, reading the order of
 * the strings in fired. The clock has to move first, because Update and Tick act on the reading
 * they find.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "core/Log.h"
#include "core/Timer.h"
#include "core/TimerDelayer.h"
#include "engine/platform/Time.h"
using namespace Game::Core;

using Game::Core::Log;
using Game::Core::Timer;
using Game::Core::TimerDelayer;

namespace {

// Subscribed as an object and member function pair; the same pair given to -= removes the
// subscription.
struct Counter {
    int ticks = 0, seconds = 0;
    void Tick() { ++ticks; }
    void Second() { ++seconds; }
};

TEST(Timer, OneSecondTickFollowsWholeSecondsOfTheUptimeClock) {
    // Frames at these uptime readings (ms), starting from a timer built at 900 ms.
    struct Case {
        const char* what;
        std::vector<int> framesMs;
        // Expected calls of ONE_SECOND_TICK. What counts is a change of the whole second, not the
        // time since the timer was built: 900 to 1000 ms fires after 100 ms. Going from 900 to
        // 7400 passes seven boundaries in one update and still fires once, while the last row
        // fires at 1000, 2000 and 3001.
        int seconds;
    } cases[] = {
        {"crossing 1 s fires once", {950, 1000, 1010}, 1},
        {"no crossing, no tick", {910, 990}, 0},
        {"a long suspension fires once", {7400}, 1},
        {"each boundary once", {1000, 1500, 2000, 2999, 3001}, 3},
    };
    for (auto& c : cases) {
        // Created before the timer so that the timer starts from 900 ms.
        SimulatedUptime uptime(900);
        Timer timer;
        Counter n;
        timer.TICK.Add({&n, &Counter::Tick});
        timer.ONE_SECOND_TICK.Add({&n, &Counter::Second});
        for (int ms : c.framesMs) {
            uptime.SetMs(ms);
            timer.Update();
        }
        EXPECT_EQ(n.ticks, int(c.framesMs.size())) << c.what;
        EXPECT_EQ(n.seconds, c.seconds) << c.what;
    }
}

TEST(Timer, TimeScaleScalesDeltaButNotTheTicks) {
    SimulatedUptime uptime(0);
    Timer timer;
    Counter n;
    timer.ONE_SECOND_TICK += {&n, &Counter::Second};
    uptime.SetMs(500);
    timer.Update();
    EXPECT_FLOAT_EQ(timer.DeltaTime(), 0.5f);
    EXPECT_FLOAT_EQ(timer.Time(), 0.5f);
    // A negative scale is clamped to zero. The frame from 500 to 1250 ms then adds nothing to
    // Time, but UnscaledTime moves on and the second boundary still fires.
    timer.SetTimeScale(-1);
    EXPECT_EQ(timer.TimeScale(), 0.0f);
    uptime.SetMs(1250);
    timer.Update();
    EXPECT_EQ(timer.DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(timer.Time(), 0.5f);
    EXPECT_FLOAT_EQ(timer.UnscaledTime(), 1.25f);
    EXPECT_EQ(n.seconds, 1);
    timer.ONE_SECOND_TICK -= {&n, &Counter::Second};
    // Crosses the boundary at 2 s, so the unchanged count shows that the listener is really gone.
    uptime.SetMs(2250);
    timer.Update();
    EXPECT_EQ(n.seconds, 1);
}

TEST(Timer, LateAndFixedStepsInvokeTheirLists) {
    SimulatedUptime uptime(0);
    Timer timer;
    Counter post, fixed;
    timer.POST_TICK.Add({&post, &Counter::Tick});
    timer.FIXED_TICK.Add({&fixed, &Counter::Tick});
    // These steps run without an Update before them: each call invokes its own list once, whatever
    // the clock says.
    timer.LateUpdate();
    timer.FixedUpdate();
    timer.FixedUpdate();
    EXPECT_EQ(post.ticks, 1);
    EXPECT_EQ(fixed.ticks, 2);
}

// The engine clock is global, so it is reset on both sides of a test to keep one test's frames out
// of the next.
struct DelayerFixture : ::testing::Test {
    void SetUp() override { Engine::Time::Reset(); }
    void TearDown() override { Engine::Time::Reset(); }
    void Frame(float seconds = 0.1f) { Engine::Time::AdvanceFrame(seconds); }
    TimerDelayer delayer;
    std::vector<std::string> fired;
};

TEST_F(DelayerFixture, ItemsFireStrictlyAfterTheirTimeInQueueOrder) {
    // Counted from this frame, the three items are due at 0, 0.15 and 0.05 s. The next frame
    // stands at 0.1 and fires the first and third, and the third queues "late" for 0.1, which is
    // not yet past. The frame at 0.2 fires the rest in queue order, so "one 7" precedes "late"
    // although it was due later.
    Frame();
    delayer.DelayAction(0.0f, Callback<>([this] { fired.push_back("zero"); }));
    delayer.DelayAction<int>(
        0.15f, Callback<int>([this](int v) { fired.push_back("one " + std::to_string(v)); }), 7);
    delayer.DelayAction<std::string, int>(0.05f, Callback<std::string, int>([this](std::string s, int v) {
                                              fired.push_back(s + std::to_string(v));
                                              // Queued while firing: seen in this pass but not due in it.
                                              delayer.DelayAction(
                                                  0.0f, Callback<>([this] { fired.push_back("late"); }));
                                          }),
                                          "two ", 2);
    EXPECT_TRUE(delayer.Tick());  // same frame: the clock equals the zero-delay item's time
    EXPECT_TRUE(fired.empty());
    Frame();
    EXPECT_TRUE(delayer.Tick());
    EXPECT_EQ(fired, (std::vector<std::string>{"zero", "two 2"}));
    Frame();
    // Tick returns whether items are still waiting, so false here means the queue has run empty.
    EXPECT_FALSE(delayer.Tick());
    EXPECT_EQ(fired, (std::vector<std::string>{"zero", "two 2", "one 7", "late"}));
}

TEST_F(DelayerFixture, ResetDropsItemsAndAFailureLeavesTheRestForTheNextTick) {
    delayer.DelayAction(0.0f, Callback<>([this] { fired.push_back("dropped"); }));
    delayer.Reset();
    Frame();
    EXPECT_FALSE(delayer.Tick());
    EXPECT_TRUE(fired.empty());

    delayer.DelayAction(0.0f, Callback<>([] { throw std::runtime_error("item failed"); }));
    delayer.DelayAction(0.0f, Callback<>([this] { fired.push_back("after"); }));
    delayer.DelayAction(0.0f, Callback<>());  // an item without a callback fires as nothing
    Frame();
    EXPECT_THROW(delayer.Tick(), std::runtime_error);
    // The failing item has already left the queue, so it is not retried. The next Tick, in the
    // same frame, fires the two that remain.
    EXPECT_EQ(delayer.PendingCount(), 2u);
    EXPECT_FALSE(delayer.Tick());
    EXPECT_EQ(fired, (std::vector<std::string>{"after"}));
}

// Fired items are kept for reuse: a reused one carries only its new callback and values, and what the
// fired one held (a lambda's captures, its values) is let go when it fires.
TEST_F(DelayerFixture, AReusedItemCarriesOnlyItsNewCallbackAndValues) {
    // Serves as a probe: the callback's captured copy raises the count, and a count of 1 after the
    // Tick shows that the fired item released it.
    auto held = std::make_shared<int>(1);
    delayer.DelayAction<std::vector<int>>(0.0f, Callback<std::vector<int>>([this, held](std::vector<int> v) {
                                              fired.push_back(std::to_string(v.size()));
                                          }),
                                          std::vector<int>{1, 2, 3});
    Frame();
    delayer.Tick();
    EXPECT_EQ(held.use_count(), 1);
    delayer.DelayAction<std::vector<int>>(0.0f, Callback<std::vector<int>>([this](std::vector<int> v) {
                                              fired.push_back("again " + std::to_string(v.size()));
                                          }),
                                          std::vector<int>{4});
    // With no callback of its own, this item would add another string to fired if it still carried
    // one from earlier use.
    delayer.DelayAction<std::vector<int>>(0.0f, Callback<std::vector<int>>(), std::vector<int>{5});
    Frame();
    EXPECT_FALSE(delayer.Tick());
    EXPECT_EQ(fired, (std::vector<std::string>{"3", "again 1"}));
}

TEST(Log, InfoObeysTheSwitchOtherLevelsDoNot) {
    LogCapture log;
    // The switch is static and shared by the whole program, so it has to be on again when the test
    // ends.
    Log::IsLogsEnabled = false;
    Log::Info("hidden");
    Log::Warning("w");
    Log::Error("e");
    Log::Exception(std::runtime_error("x"));
    Log::IsLogsEnabled = true;
    Log::Info("shown");
    EXPECT_EQ(log.lines, (std::vector<std::string>{"warning w", "error e", "exception std::runtime_error: x",
                                                   "info shown"}));
}

}  // namespace
