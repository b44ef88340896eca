/*
 * Plays a 3 s clip whose event calls OnAnimFinish by name, and checks that the component passes
 * this on through endEvent.
 */
#include "app/home/UICountDownAnim.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"

namespace {

using TovixApp::UICountDownAnim;

TEST(UICountDownAnimTest, TheCountDownsEndIsRelayedWhenItsAnimationFinishes) {
    engine::Engine engine;
    auto& object = engine.CreateObject("CountDown");
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->states.push_back(engine::AnimatorState{
        .name = "Count",
        .clip = engine::AnimationClip{
            .name = "Count",
            .length = 3.0f,
            .events = {engine::AnimationEvent{.time = 2.95f, .functionName = "OnAnimFinish"}}}});
    auto& countDown = object.AddComponent<UICountDownAnim>();
    object.AddComponent<engine::Animator>(controller);
    int ends = 0;
    auto subscription = countDown.endEvent.Connect([&] { ++ends; });

    // 29 frames of 0.1 s reach 2.9 s, just short of the event at 2.95 s; the next three pass both
    // the event and the clip's end, and still raise it once.
    engine.Run(29, 0.1f);
    EXPECT_EQ(ends, 0);
    engine.Run(3, 0.1f);
    EXPECT_EQ(ends, 1);
    // Nothing limits the relay to one call.
    countDown.OnAnimFinish();
    EXPECT_EQ(ends, 2);
}

} // namespace
