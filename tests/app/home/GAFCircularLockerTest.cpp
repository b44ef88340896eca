#include "app/home/GAFCircularLocker.h"

#include <gtest/gtest.h>

#include <memory>

#include "bridge/camera/CircularUnlocker.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/ui/RawImage.h"

namespace {

// A lock of 2 s whose head marker sits on the gauge point; frames of 1/8 s keep sums exact.
TEST(GAFCircularLockerTest, TheGaugeShowsTheFrameOfTheLocksProgress) {
    constexpr float dt = 0.125f;
    engine::Engine engine;
    auto& root = engine.CreateObject("Locker");
    auto& gauge = root.CreateChild("JaugePosition");
    auto& head = root.CreateChild("ZoneHead");
    head.AddComponent<engine::RawImage>();
    auto& lock = root.AddComponent<Havlora::CircularUnlocker>();
    lock.jaugePosition = gauge.Handle();
    lock.zoneHead = head.Handle();

    auto& gaugeObject = engine.CreateObject("Gauge");
    auto& animator = gaugeObject.AddComponent<engine::Animator>();
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->states = {
        {"Idle", engine::AnimationClip{"IdleClip", 1.0f, true, {}}},
        {TovixApp::GAFCircularLocker::FillState, engine::AnimationClip{"FillClip", 1.0f, false, {}}}};
    animator.SetController(controller);
    auto& filler = gaugeObject.AddComponent<TovixApp::GAFCircularLocker>();
    filler.locker = lock.WeakFromThis<Havlora::CircularUnlocker>();

    lock.LockFor(2);
    engine.Run(5, dt); // the marker shows, then counts
    const float start = lock.ProgressRatio();
    engine.Run(8, dt);
    EXPECT_EQ(animator.CurrentStateInfo().name, TovixApp::GAFCircularLocker::FillState);
    EXPECT_NEAR(lock.ProgressRatio(), start + 0.5f, 1e-5) << "one second of a two-second lock";
    // Each frame the gauge is put back at the lock's progress, from where its clip runs on for the
    // rest of that frame only (a frame of a one-second clip).
    EXPECT_NEAR(animator.CurrentStateInfo().normalizedTime, lock.ProgressRatio() + dt, 1e-5);
    engine.Tick(dt);
    EXPECT_NEAR(animator.CurrentStateInfo().normalizedTime, lock.ProgressRatio() + dt, 1e-5)
        << "it follows the lock's pace, a sixteenth a frame, not its own";

    filler.locker.reset();
    const double held = animator.CurrentStateInfo().normalizedTime;
    engine.Run(2, dt);
    EXPECT_GE(animator.CurrentStateInfo().normalizedTime, held)
        << "without a lock the clip runs on by itself";
}

} // namespace
