/*
 * Checks where an element ends up and how large it is once the component has run for one frame.
 * Each test calls Place once, which builds the screen, the element and the component and ticks the
 * engine, and then reads the results through the shared rect pointer. Element and scale start from
 * the same values in each test, y 100 and scale 2, so the expected numbers show directly which
 * rules took effect.
 */
#include "core/ui/UpdatePositionYBySafeArea.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/Engine.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Rect;
using engine::Vector3;
using TovixHavlora::UpdatePositionYBySafeArea;

// An element at anchored y 100 on a screen of the given size, whose safe area may be shorter;
// the component is set up by `configure` and starts with the first frame.
class UpdatePositionYBySafeAreaTest : public ::testing::Test {
protected:
    void Place(int width, int height, float safeHeight,
               const std::function<void(UpdatePositionYBySafeArea&)>& configure = {}) {
        // The screen is bound before the tick, since the component does its work in that first
        // frame. A safeHeight equal to height stands for a screen without a notch.
        auto screen = std::make_shared<engine::Screen>(width, height);
        screen->SetSafeArea(Rect{0, 0, static_cast<float>(width), safeHeight});
        engine.Services().Bind(screen);
        auto& object = engine.CreateObject("Title");
        object.localScale = {2, 2, 2};
        rect = &object.AddComponent<engine::RectTransform>();
        rect->anchoredPosition = {7, 100};
        auto& component = object.AddComponent<UpdatePositionYBySafeArea>();
        // An empty std::function converts to false, so a test that passes no configure runs on the
        // component's defaults.
        if (configure) {
            configure(component);
        }
        engine.Tick(0.1f);
    }

    Vector3 Scale() const { return rect->Object().localScale; }

    engine::Engine engine;
    // Points to a component held by an object of the engine. It is null until Place has run, so
    // Scale may only be called after it.
    engine::RectTransform* rect = nullptr;
};

TEST_F(UpdatePositionYBySafeAreaTest, WithDefaultsANotchMovesTheElement50DownAndLeavesItsScale) {
    Place(1080, 2340, 2250);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 50);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 7);
    EXPECT_EQ(Scale(), (Vector3{2, 2, 2}));
}

TEST_F(UpdatePositionYBySafeAreaTest, AScreenWithoutANotchLeavesItAlone) {
    Place(1080, 2340, 2340, [](auto& c) {
        c.changeScale = true;
        c.scale = 0.5f;
    });
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 100);
    EXPECT_EQ(Scale(), (Vector3{2, 2, 2}));
}

TEST_F(UpdatePositionYBySafeAreaTest, AForcedDeltaAndAScaleApplyUnderANotch) {
    Place(1080, 2340, 2250, [](auto& c) {
        c.forceDelta = 30;
        c.changeScale = true;
        c.scale = 0.5f;
    });
    // forceDelta takes the place of the default 50: 100 - 30 = 70. The scale is a factor on the
    // present one: 2 * 0.5 = 1.
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 70);
    EXPECT_EQ(Scale(), (Vector3{1, 1, 1}));
}

// changePos gates the scaling under a notch as well as the move, so changeScale alone has no
// effect here.
TEST_F(UpdatePositionYBySafeAreaTest, WithoutChangePosNothingMovesOrScalesForTheNotch) {
    Place(1080, 2340, 2250, [](auto& c) {
        c.changePos = false;
        c.changeScale = true;
        c.scale = 0.5f;
    });
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 100);
    EXPECT_EQ(Scale(), (Vector3{2, 2, 2}));
}

TEST_F(UpdatePositionYBySafeAreaTest, TheS8RuleMovesOnItsScreenAndScalesOnEveryScreen) {
    // The safe area fills the screen, so the move of 50 can come only from the S8 rule and not
    // from a notch.
    Place(1125, 2436, 2436, [](auto& c) { c.mustChangeForS8Too = true; });
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 50);
    EXPECT_EQ(Scale(), (Vector3{2, 2, 2}));
}

TEST_F(UpdatePositionYBySafeAreaTest, TheS8RuleScalesAnyScreenWithoutMovingIt) {
    Place(1080, 1920, 1920, [](auto& c) {
        c.mustChangeForS8Too = true;
        c.changeScale = true;
        c.scale = 0.5f;
    });
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 100);
    EXPECT_EQ(Scale(), (Vector3{1, 1, 1}));
}

TEST_F(UpdatePositionYBySafeAreaTest, UnderANotchTheS8RuleScalesASecondTime) {
    Place(1080, 2340, 2250, [](auto& c) {
        c.mustChangeForS8Too = true;
        c.changeScale = true;
        c.scale = 0.5f;
    });
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 50) << "moved once";
    // Two factors in a row: 2 * 0.5 for the notch and * 0.5 again for the S8 rule give 0.5. The
    // position gets no second step, or y would be 0.
    EXPECT_EQ(Scale(), (Vector3{0.5f, 0.5f, 0.5f}));
}

} // namespace
