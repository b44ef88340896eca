/*
 * Steps a glowing text through its colour cycle in frames of an eighth of a second, checking the
 * colour halfway, at the end, on the way back and after several cycles.
 */
#include "app/home/GlowText.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/ui/Text.h"

namespace {

TEST(GlowTextTest, GoesFromStartToEndInOneSecondAndBackInTheNext) {
    engine::Engine engine;
    auto& object = engine.CreateObject("Title");
    auto& text = object.AddComponent<engine::Text>();
    auto& glow = object.AddComponent<TovixApp::GlowText>();
    glow.StartColor = engine::Color{0, 0, 0, 1};
    glow.EndColor = engine::Color{1, 0.5f, 0, 1};
    // Four frames make 0.5 s, half of the way to the end: red is half of 1 and green half of 0.5.
    // Eighths are exact in binary, so the sums carry no rounding.
    engine.Run(4, 0.125f);
    EXPECT_FLOAT_EQ(text.color.r, 0.5f);
    EXPECT_FLOAT_EQ(text.color.g, 0.25f);
    engine.Run(4, 0.125f);
    EXPECT_EQ(text.color, (engine::Color{1, 0.5f, 0, 1}));
    float highest = 0;
    for (int i = 0; i < 8; ++i) {
        engine.Tick(0.125f);
        highest = std::max(highest, text.color.r);
        EXPECT_LE(text.color.r, 1) << "clamped";
    }
    EXPECT_EQ(highest, 1);
    // The flip lands on the first frame a whole second after the last: up to one frame late.
    EXPECT_LE(text.color.r, 0.25f) << "back near the start after the second second";
    engine.Run(32, 0.125f); // two more cycles
    for (int i = 0; i < 16; ++i) {
        engine.Tick(0.125f);
        EXPECT_GE(text.color.r, 0);
        EXPECT_LE(text.color.r, 1);
    }
    EXPECT_GE(glow._timer, -0.25f) << "no drift";
    EXPECT_LE(glow._timer, 1.25f) << "no drift";
}

} // namespace
