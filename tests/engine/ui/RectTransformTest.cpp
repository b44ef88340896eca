/*
 * Checks the arithmetic of rectangles in three separate scenes: size from anchors and parent,
 * world corners under scale and rotation, and positions relative to a parent.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "support/VectorExpect.h"

namespace {

// Turning the corners goes through floating-point trigonometry, so they are compared with a
// tolerance.
void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected) {
    test_support::ExpectNear(actual, expected, 1e-3f);
}

TEST(RectTransformTest, StretchedAnchorsAddTheirShareOfTheParent) {
    engine::Engine engine;
    auto& parent = engine.CreateObject("Canvas");
    parent.AddComponent<engine::RectTransform>(engine::Vector2{1000, 2000});
    auto& child = parent.CreateChild("Band").AddComponent<engine::RectTransform>(engine::Vector2{-100, 50});
    EXPECT_EQ(child.RectSize(), (engine::Vector2{-100, 50})) << "anchors that meet span nothing";
    child.anchorMin = {0, 0.25f};
    child.anchorMax = {1, 0.75f};
    // The size delta is added to the anchors' span: 1000 * 1 - 100 = 900 across and 2000 * 0.5 +
    // 50 = 1050 up.
    EXPECT_EQ(child.RectSize(), (engine::Vector2{900, 1050}));
}

TEST(RectTransformTest, WorldCornersGoAroundThePivotScaledAndTurned) {
    engine::Engine engine;
    auto& parent = engine.CreateObject("Canvas");
    parent.localScale = {2, 2, 1};
    auto& object = parent.CreateChild("Panel");
    object.position = {100, 200, 5};
    auto& rect = object.AddComponent<engine::RectTransform>(engine::Vector2{40, 20});
    rect.pivot = {0, 0};

    // With the pivot at (0, 0) the first corner is the object's position. The others follow
    // clockwise, by way of the top-left, with 40 x 20 doubled to 80 x 40 by the parent's scale.
    auto corners = rect.GetWorldCorners();
    ExpectNear(corners[0], {100, 200, 5});
    ExpectNear(corners[1], {100, 240, 5});
    ExpectNear(corners[2], {180, 240, 5});
    ExpectNear(corners[3], {180, 200, 5});

    object.eulerAngles = {0, 0, 90};
    corners = rect.GetWorldCorners();
    ExpectNear(corners[0], {100, 200, 5});
    // A quarter turn anticlockwise takes the offset (80, 40) to (-40, 80), which gives (60, 280).
    ExpectNear(corners[2], {60, 280, 5});
}

TEST(RectTransformTest, LocalPositionIsMeasuredFromTheParent) {
    engine::Engine engine;
    auto& parent = engine.CreateObject("Canvas");
    parent.position = {540, 960, 0};
    auto& child = parent.CreateChild("Image");
    child.SetLocalPosition({20, -10, 0});
    EXPECT_EQ(child.position, (engine::Vector3{560, 950, 0}));
    EXPECT_EQ(child.LocalPosition(), (engine::Vector3{20, -10, 0}));
    EXPECT_EQ(parent.LocalPosition(), parent.position);
}

} // namespace
