/*
 * Drives a timer component with fixed steps of 0.1 s and records when its OnTimer signal fires.
 * The tests stop one tick short of the delay, expect silence, and then add the last tick, which
 * pins the firing to one exact frame.
 */
#include "core/ui/VessaEventOnTimer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"

namespace {

using TovixHavlora::VessaEventOnTimer;

TEST(VessaEventOnTimerTest, FiresOnceTheObjectStayedEnabledForTheWholeDelay) {
    engine::Engine engine;
    auto& timer = engine.CreateObject("Timer").AddComponent<VessaEventOnTimer>(2.0f);
    std::vector<double> fired;
    auto subscription = timer.OnTimer.Connect([&] { fired.push_back(engine.GetTime().time); });
    // 19 steps reach 1.9 s, just short of the delay of 2 s; the next tick completes it.
    engine.Run(19, 0.1f);
    EXPECT_TRUE(fired.empty());
    engine.Tick(0.1f);
    ASSERT_EQ(fired.size(), 1U);
    EXPECT_NEAR(fired[0], 2.0, 1e-6);
    engine.Run(40, 0.1f);
    EXPECT_EQ(fired.size(), 1U) << "once per enabling";
}

TEST(VessaEventOnTimerTest, DisabledAndEnabledAgainHalfWayItStartsTheFullDelayAgain) {
    engine::Engine engine;
    auto& object = engine.CreateObject("Timer");
    auto& timer = object.AddComponent<VessaEventOnTimer>(2.0f);
    std::vector<double> fired;
    auto subscription = timer.OnTimer.Connect([&] { fired.push_back(engine.GetTime().time); });
    engine.Run(10, 0.1f);
    object.SetActive(false);
    engine.Run(5, 0.1f);
    object.SetActive(true); // at 1.5 s
    engine.Run(19, 0.1f);
    EXPECT_TRUE(fired.empty()) << "the first wait was cancelled";
    engine.Tick(0.1f);
    ASSERT_EQ(fired.size(), 1U);
    // Enabled again at 1.5 s plus the full 2 s gives 3.5 s. Had the first second counted, it would
    // have fired at 2.5 s.
    EXPECT_NEAR(fired[0], 3.5, 1e-6);
}

TEST(VessaEventOnTimerTest, WaitsInGameTime) {
    engine::Engine engine;
    auto& timer = engine.CreateObject("Timer").AddComponent<VessaEventOnTimer>(1.0f);
    int fired = 0;
    auto subscription = timer.OnTimer.Connect([&] { ++fired; });
    engine.SetTimeScale(0.5f);
    engine.Run(19, 0.1f);
    EXPECT_EQ(fired, 0);
    // At half speed 20 ticks of 0.1 s add up to 1 s of game time, though 2 s of unscaled time have
    // passed.
    engine.Tick(0.1f);
    EXPECT_EQ(fired, 1);
}

} // namespace
