/*
 * Plays a one-second clip whose event at 0.95 s names LaunchOnAnimationEnd, and counts how often
 * the relay on the same object then raises OnAnimationEnd to its subscriber.
 */
#include "app/home/UIOnAnimationEnd.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"

namespace {

using TovixApp::UIOnAnimationEnd;

TEST(UIOnAnimationEndTest, TheClipsEndEventIsRelayedOnceAtItsTime) {
    engine::Engine engine;
    auto& object = engine.CreateObject("Intro");
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->states.push_back(engine::AnimatorState{
        .name = "Intro",
        .clip = engine::AnimationClip{
            .name = "Intro",
            .length = 1.0f,
            .events = {engine::AnimationEvent{.time = 0.95f, .functionName = "LaunchOnAnimationEnd"}}}});
    auto& relay = object.AddComponent<UIOnAnimationEnd>();
    object.AddComponent<engine::Animator>(controller);
    int ends = 0;
    auto subscription = relay.OnAnimationEnd.Connect([&] { ++ends; });

    // Nine frames reach 0.9 s, short of the event at 0.95 s. Five more reach 1.4 s, beyond the
    // clip's end, and must still give one call only.
    engine.Run(9, 0.1f);
    EXPECT_EQ(ends, 0);
    engine.Run(5, 0.1f);
    EXPECT_EQ(ends, 1) << "a clip that does not loop ends once";
    relay.LaunchOnAnimationEnd();
    EXPECT_EQ(ends, 2);
}

} // namespace
