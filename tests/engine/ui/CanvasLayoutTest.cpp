/*
 * Checks that an element can change parents without its screen rectangle's corner moving, even
 * into a parent of another scale, and that the anchored position is kept when the new parent is
 * under no canvas.
 */
#include "engine/ui/CanvasLayout.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Vector2;

engine::SceneObject& Box(engine::SceneObject& parent, const char* name, Vector2 at, Vector2 size,
                         float scale = 1) {
    auto& object = parent.CreateChild(name);
    auto& rect = object.AddComponent<engine::RectTransform>(size);
    // Positions run down from that corner, so a y of -50 lies 50 units below the parent's top.
    rect.anchorMin = rect.anchorMax = {0, 1}; // hung from the parent's top-left corner
    rect.anchoredPosition = at;
    object.localScale = {scale, scale, 1};
    return object;
}

TEST(CanvasLayoutTest, SetParentKeepingPlaceLeavesTheRectangleWhereItWasOnTheScreen) {
    engine::Engine engine;
    auto& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>(Vector2{400, 400});
    auto& from = Box(canvas, "From", {100, -50}, {200, 200});
    // A scaled parent elsewhere: the offset is measured in its own units.
    auto& to = Box(canvas, "To", {250, -300}, {100, 100}, 2);
    auto& moved = Box(from, "Moved", {30, -40}, {20, 10});
    // Taken before the move, since the same call measures the object under its new parent
    // afterwards.
    const engine::Rect before = engine::EventSystem::ScreenRect(moved);

    engine::CanvasLayout::SetParentKeepingPlace(moved, to);
    EXPECT_EQ(moved.Parent(), &to);
    const engine::Rect after = engine::EventSystem::ScreenRect(moved);
    EXPECT_NEAR(after.x, before.x, 1e-3);
    EXPECT_NEAR(after.y, before.y, 1e-3);
    // Scale 1 under a parent of scale 2 shows 20 units as 40, so the corner is compared and the
    // width is expected to double.
    EXPECT_NEAR(after.width, 2 * before.width, 1e-3) << "the object keeps its own scale";

    // Off any screen, the anchored position stays.
    auto& loose = engine.CreateObject("Loose");
    loose.AddComponent<engine::RectTransform>();
    const Vector2 anchored = moved.GetComponent<engine::RectTransform>()->anchoredPosition;
    engine::CanvasLayout::SetParentKeepingPlace(moved, loose);
    EXPECT_EQ(moved.Parent(), &loose);
    EXPECT_EQ(moved.GetComponent<engine::RectTransform>()->anchoredPosition, anchored);
}

} // namespace
