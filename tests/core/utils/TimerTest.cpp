/*
 * Drives a countdown timer by hand with Tick and counts how often its callback runs. Start sets
 * the duration and callback, and a tick that brings the rest to zero calls back once. Stop calls
 * back at once, while Abort ends the countdown silently.
 */
#include "core/utils/Timer.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using TovixCore::Timer;

TEST(TimerTest, CallsBackOnceOnTheTickThatReachesZero) {
    Timer timer;
    int calls = 0;
    timer.Start(1.0f, [&] { ++calls; });
    // 0.25 is exact in binary, so three ticks leave exactly 0.25 and the fourth reaches zero
    // without rounding error.
    for (int i = 0; i < 3; ++i) {
        timer.Tick(0.25f);
    }
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(timer.IsRunning());
    timer.Tick(0.25f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(timer.IsRunning());
    timer.Tick(0.25f);
    timer.Tick(5.0f);
    EXPECT_EQ(calls, 1);
}

TEST(TimerTest, OvershootingTickCallsBackOnce) {
    Timer timer;
    int calls = 0;
    timer.Start(0.3f, [&] { ++calls; });
    timer.Tick(1.0f);
    timer.Tick(1.0f);
    EXPECT_EQ(calls, 1);
}

TEST(TimerTest, NonPositiveDurationNeverCallsBackFromTicks) {
    for (float duration : {0.0f, -1.0f}) {
        Timer timer;
        int calls = 0;
        timer.Start(duration, [&] { ++calls; });
        EXPECT_FALSE(timer.IsRunning());
        timer.Tick(0.1f);
        EXPECT_EQ(calls, 0) << duration;
    }
}

TEST(TimerTest, StopAlwaysCallsBackAndAbortNever) {
    Timer timer;
    int calls = 0;
    timer.Start(0.5f, [&] { ++calls; });
    timer.Tick(0.5f);
    EXPECT_EQ(calls, 1);
    // The timer has already run out, yet Stop calls again: the callback is kept after expiry.
    timer.Stop();
    EXPECT_EQ(calls, 2);

    timer.Start(0.5f, [&] { ++calls; });
    timer.Abort();
    timer.Tick(1.0f);
    EXPECT_EQ(calls, 2);
    EXPECT_FLOAT_EQ(timer.RemainingDuration(), 0.0f);

    Timer unset;
    unset.Stop(); // no callback to call
    // A null callback is accepted, and running out with it does nothing.
    unset.Start(0.1f, nullptr);
    unset.Tick(0.2f);
}

TEST(TimerTest, CallbackMayRestartTheTimer) {
    Timer timer;
    int calls = 0;
    std::function<void()> again = [&] {
        ++calls;
        // Restarts from inside the running callback with a different one. The tick in progress
        // must leave this new countdown alone, and the second expiry adds 10, giving 11.
        timer.Start(1.0f, [&] { calls += 10; });
    };
    timer.Start(1.0f, again);
    timer.Tick(1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(timer.IsRunning());
    timer.Tick(1.0f);
    EXPECT_EQ(calls, 11);
}

TEST(TimerTest, ErrorOfTheCallbackReachesTheCaller) {
    Timer timer;
    timer.Start(0.1f, [] { throw std::runtime_error("boom"); });
    EXPECT_THROW(timer.Tick(0.1f), std::runtime_error);
}

} // namespace
