/*
 * Checks how screen points and detection ratios are turned into points on a camera's near plane,
 * and that unusable camera values raise an exception.
 */
#include "bridge/tracking/GameplayUtils.h"
#include "support/VectorExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace {

using Havlora::GameplayUtils;

void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected) {
    test_support::ExpectNear(actual, expected, 1e-5f);
}

class GameplayUtilsTest : public ::testing::Test {
protected:
    // 90 degrees up and down at depth 1: the near plane spans y -1..1 and x -2..2.
    GameplayUtils::CameraProjection camera{800.0f, 400.0f, 90.0f, 1.0f, {10.0f, 20.0f, 30.0f}};
};

TEST_F(GameplayUtilsTest, ScreenPointsLandOnTheNearPlane) {
    // The middle of the screen lies straight ahead: the camera's position with the depth of 1
    // added to z, 30 + 1 = 31.
    ExpectNear(GameplayUtils::Get3DPos(camera, {400, 200}), {10, 20, 31});
    // At 90 degrees the half height is tan(45) * 1 = 1, and the 800 x 400 aspect of 2 makes the
    // half width 2, so the corner is (10 + 2, 20 + 1).
    ExpectNear(GameplayUtils::Get3DPos(camera, {800, 400}), {12, 21, 31});
    ExpectNear(GameplayUtils::Get3DPos(camera, {0, 0}), {8, 19, 31});
}

TEST_F(GameplayUtilsTest, DetectionRatiosScaleToTheScreenOrFlipInsideACustomSize) {
    // The ratio's y is used as it stands: y 0.75 lands in the upper half.
    ExpectNear(GameplayUtils::Get3DPosFromDetection(camera, {1.0f, 0.75f}), {12, 20.5f, 31});
    // Here y is flipped: (1 - 0.75) * 400 = 100 pixels, half of the way from the middle down to
    // the lower edge, so y is 20 - 0.5 = 19.5.
    ExpectNear(GameplayUtils::Get3DPosFromDetectionWithCustomSize(camera, {0.25f, 0.75f}, {800, 400}),
               {9, 19.5f, 31});
    ExpectNear(GameplayUtils::Get3DPosFromDetectionWithCustomSize(camera, {0.5f, 0.0f}, {400, 200}),
               {9, 20, 31});
}

TEST_F(GameplayUtilsTest, TheRoiCentreStaysInRatios) {
    const engine::Vector2 centre = GameplayUtils::GetROICenterFromRatio({0.2f, 0.4f}, {0.2f, 0.1f});
    EXPECT_FLOAT_EQ(centre.x, 0.3f);
    EXPECT_FLOAT_EQ(centre.y, 0.45f);
}

TEST_F(GameplayUtilsTest, ACameraThatCannotProjectRaises) {
    // In turn: no width, a view angle of 180 degrees, a depth of zero, and an angle that is not a
    // number.
    for (auto broken : {GameplayUtils::CameraProjection{0, 400, 60, 0.3f, {}},
                        GameplayUtils::CameraProjection{800, 400, 180, 0.3f, {}},
                        GameplayUtils::CameraProjection{800, 400, 60, 0, {}},
                        GameplayUtils::CameraProjection{800, 400, std::nanf(""), 0.3f, {}}}) {
        EXPECT_THROW(GameplayUtils::Get3DPos(broken, {1, 1}), std::invalid_argument);
    }
}

} // namespace
