/*
 * Steps a child object through one shortened way and two full ones, checking the local position at
 * each end. The ends are set around the place the object had when it started, and arriving swaps
 * the target and resets timer and speed.
 */
#include "app/home/UIElementIdleMovement.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"

namespace {

using engine::Vector3;
using TovixApp::UIElementIdleMovement;

// Frames of 1/8 s, exact in binary: one way takes 16 frames.
TEST(UIElementIdleMovementTest, BobsByDeltaAroundItsPlaceOneWayEveryDuration) {
    engine::Engine engine;
    auto& parent = engine.CreateObject("Panel");
    parent.position = {100, 100, 0};
    auto& object = parent.CreateChild("Cloud");
    object.SetLocalPosition({5, 50, 0});
    auto& idle = object.AddComponent<UIElementIdleMovement>();
    // Doubling the speed halves the first way to 8 frames; on arrival it is back to 1, so later
    // ways take 16.
    idle.speed = 2; // the first way only
    engine.Tick(0.125f);
    EXPECT_EQ(idle.start, (Vector3{5, 40, 0}));
    EXPECT_EQ(idle.end, (Vector3{5, 60, 0}));
    EXPECT_LT(object.LocalPosition().y, 50);
    engine.Run(7, 0.125f); // 1 s at speed 2
    EXPECT_EQ(object.LocalPosition(), (Vector3{5, 40, 0}));
    EXPECT_EQ(idle.target, idle.end);
    EXPECT_EQ(idle.speed, 1);
    EXPECT_EQ(idle.timer, 0);
    engine.Run(15, 0.125f);
    EXPECT_LT(object.LocalPosition().y, 60) << "not there before 2 s";
    EXPECT_GT(object.LocalPosition().y, 55) << "eases in";
    engine.Tick(0.125f);
    EXPECT_EQ(object.LocalPosition(), (Vector3{5, 60, 0}));
    engine.Run(16, 0.125f);
    EXPECT_EQ(object.LocalPosition(), (Vector3{5, 40, 0}));
    // The movement is local: the parent's 100 is added to 40.
    EXPECT_EQ(object.position, (Vector3{105, 140, 0}));
}

} // namespace
