/*
 * Checks vector helpers against results worked out by hand, and that a scene object's axes follow
 * its euler angles.
 */
#include "engine/math/VectorMath.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "support/VectorExpect.h"

namespace engine {
namespace {

using test_support::ExpectNear;

TEST(VectorMathTest, MovingStopsAtTheTargetAndTurnsFollowTheRightHand) {
    ExpectNear(MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0});
    ExpectNear(MoveTowards({9, 0, 0}, {10, 0, 0}, 3), {10, 0, 0}); // no overshoot
    ExpectNear(RotateAbout({1, 0, 0}, {0, 0, 1}, 90), {0, 1, 0});
    // A zero vector has no direction, and dividing it by its length would give NaN, so the result
    // stays zero.
    ExpectNear(Normalized(Vector3{}), {0, 0, 0});
    EXPECT_NEAR(Angle({0, -1, 0}, {1, 0, 0}), 90, 1e-3f);
    EXPECT_TRUE(Approximately({1, 2, 3}, {1, 2, 3.000001f}));
    EXPECT_FALSE(Approximately({1, 2, 3}, {1, 2, 3.001f}));
}

TEST(VectorMathTest, SlerpTurnsTheDirectionAndBlendsTheLength) {
    ExpectNear(Slerp({2, 0, 0}, {0, 4, 0}, 0), {2, 0, 0});
    ExpectNear(Slerp({2, 0, 0}, {0, 4, 0}, 1), {0, 4, 0});
    // Lengths 2 and 4 average to 3, and a direction at 45 degrees has two equal parts of 0.7071,
    // so each part comes to about 2.1213.
    const float half = 3 * 0.70710678f; // halfway round, halfway between the lengths
    ExpectNear(Slerp({2, 0, 0}, {0, 4, 0}, 0.5f), {half, half, 0});
    // Opposite directions still turn, through some perpendicular.
    EXPECT_NEAR(Magnitude(Slerp({1, 0, 0}, {-1, 0, 0}, 0.5f)), 1, 1e-4f);
}

TEST(VectorMathTest, AnObjectsAxesFollowItsTurn) {
    Engine engine;
    auto& object = engine.CreateObject("turned");
    ExpectNear(object.Up(), {0, 1, 0});
    object.eulerAngles = {0, 0, 90};
    // A quarter turn about z takes y to -x and x to y, and leaves z in place.
    ExpectNear(object.Up(), {-1, 0, 0});
    ExpectNear(object.Right(), {0, 1, 0});
    ExpectNear(object.Forward(), {0, 0, 1});
}

} // namespace
} // namespace engine
