/*
 * Checks that an object is moved to a corner of a panel's rectangle, on either axis or both, and
 * keeps following when the panel moves. Each case sets the flags, ticks once to compare the whole
 * position, then moves the panel and ticks again.
 */
#include "app/home/AlginObjectOnPanel.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Vector3;
using TovixApp::AlginObjectOnPanel;

// A panel 200 x 100 centred on (100, 200): corners at x 0 and 200, y 150 and 250.
TEST(AlginObjectOnPanelTest, FollowsTheChosenCornerOnTheChosenAxes) {
    struct Case {
        bool onX, onY, right, bottom;
        Vector3 expected;
    };
    const Case cases[] = {
        {true, true, true, true, {200, 150, 3}},  // bottom-right
        {true, true, true, false, {200, 250, 3}}, // only Right: top-right
        {true, true, false, true, {0, 150, 3}},   // bottom-left
        {true, true, false, false, {0, 250, 3}},  // top-left
        {true, false, true, true, {200, 8, 3}},   // x only
        {false, true, true, true, {7, 150, 3}},   // y only
        {false, false, true, true, {7, 8, 3}},
    };
    for (const Case& c : cases) {
        engine::Engine engine;
        auto& panel = engine.CreateObject("Panel");
        panel.position = {100, 200, 0};
        auto& rect = panel.AddComponent<engine::RectTransform>(engine::Vector2{200, 100});
        auto& object = engine.CreateObject("Badge");
        // These values differ from every corner's, so an axis left alone is told from an aligned
        // one, and z 3 shows that the panel's z of 0 is not copied.
        object.position = {7, 8, 3};
        auto& align = object.AddComponent<AlginObjectOnPanel>();
        align.AlignOnX = c.onX;
        align.AlignOnY = c.onY;
        align.Right = c.right;
        align.Bottom = c.bottom;
        align.Rect = rect.WeakFromThis<engine::RectTransform>();
        engine.Tick(1.0f / 60);
        EXPECT_EQ(object.position, c.expected) << c.onX << c.onY << c.right << c.bottom;
        // The panel moves by 200 in x only: a right corner goes from 200 to 400, while an object
        // not aligned on x stays at 7.
        panel.position = {300, 200, 0};
        engine.Tick(1.0f / 60);
        EXPECT_EQ(object.position.x, c.onX ? c.expected.x + 200 : 7) << "followed each frame";
    }
}

} // namespace
