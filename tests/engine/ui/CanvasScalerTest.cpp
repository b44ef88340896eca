/*
 * Checks the canvas scale chosen from the screen's size, the reference size and a blend between
 * width and height.
 */
#include "engine/ui/CanvasScaler.h"

#include <gtest/gtest.h>

namespace {

TEST(CanvasScalerTest, ScalesByWidthHeightOrTheirBlend) {
    engine::CanvasScaler scaler;
    scaler.referenceResolution = {1080, 1920};
    struct Case {
        float match;
        engine::Vector2 screen;
        float expected;
    };
    // At 540 x 1920 the sides ask for 0.5 and 1; the half blend is sqrt(0.5 x 1) = 0.7071, not the
    // plain average 0.75.
    const Case cases[] = {
        {0, {540, 1920}, 0.5f}, // the width rules
        {1, {540, 1920}, 1},    // the height rules
        {0.5f, {540, 1920}, 0.70710677f},
        {2, {1080, 960}, 0.5f}, // clamped to 1
        {0, {0, 1920}, 1},      // no screen
    };
    for (const Case& c : cases) {
        scaler.matchWidthOrHeight = c.match;
        EXPECT_FLOAT_EQ(scaler.ScaleFactor(c.screen), c.expected) << c.match << " " << c.screen.x;
    }
}

} // namespace
