/*
 * Tests a component that finds the animation on its own object and plays that animation's default
 * clip on request. Without one it reports the lack, and playing does nothing.
 */
#include "game/components/AnimatedObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/animation/Animation.h"
#include "support/ConsoleLog.h"

namespace Havlora {
namespace {

TEST(AnimatedObjectTest, PlaysTheDefaultClipOfItsObjectsAnimation) {
    engine::Engine engine;
    test_support::ConsoleLog log{engine};
    auto& object = engine.CreateObject("Chest");
    auto& animation = object.AddComponent<engine::Animation>();
    animation.AddClip({"Open", 1.0f});
    animation.AddClip({"Shake", 1.0f});
    animation.defaultClip = "Shake";
    // Automatic play could start the clip by itself, and the checks could not tell that from a
    // clip started by PlayDefaultClip.
    animation.playAutomatically = false;
    auto& animated = object.AddComponent<AnimatedObject>();
    engine.Tick(0.1f);
    EXPECT_EQ(animated.ObjectAnimation(), &animation);
    EXPECT_FALSE(animation.IsPlaying());

    animated.PlayDefaultClip();
    EXPECT_TRUE(animation.IsPlaying("Shake"));
    EXPECT_TRUE(log.Errors().empty());
}

TEST(AnimatedObjectTest, AnObjectWithoutAnimationIsReportedAndPlaysNothing) {
    engine::Engine engine;
    test_support::ConsoleLog log{engine};
    auto& animated = engine.CreateObject("Rock").AddComponent<AnimatedObject>();
    engine.Tick(0.1f);
    // One error in all is expected below, so this call must not report a second time.
    animated.PlayDefaultClip();
    EXPECT_EQ(animated.ObjectAnimation(), nullptr);
    EXPECT_EQ(log.Errors(),
              std::vector<std::string>{"Rock is trying to access a null component of type Animation"});
}

} // namespace
} // namespace Havlora
