/*
 * Renders the frame-rate overlay into a small in-memory screen and checks its timing, its text and
 * the place it draws in. One test ticks the engine and then scans the pixels; the other asks the
 * static layout functions for their numbers.
 */
#include "app/secret/FpsDrawer.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/render/Screen.h"

namespace {

using TovixApp::FpsDrawer;

// Pixels that are no longer black, and whether all of them lie inside `area` (from the top-left).
struct Ink {
    int count = 0;
    bool inside = true;
};
Ink InkOn(const engine::Screen& screen, const engine::Rect& area) {
    Ink ink;
    for (int y = 0; y < screen.Height(); ++y) {
        for (int x = 0; x < screen.Width(); ++x) {
            // The loop counts rows from the top, while the frame is read with rows counted from
            // the bottom, hence the flip.
            if (screen.Frame().GetPixel(x, screen.Height() - 1 - y) == engine::Color::Black()) {
                continue;
            }
            ++ink.count;
            // A pixel is judged by its centre, so one that shares an edge with the area falls
            // clearly on one side of it.
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            ink.inside = ink.inside && px >= area.x && px < area.x + area.width && py >= area.y &&
                         py < area.y + area.height;
        }
    }
    return ink;
}

TEST(FpsDrawerTest, ASteadyFrameOf20MsReads20MsAnd50FpsOnceTheFirstFrameIsCounted) {
    engine::Engine engine;
    auto screen = std::make_shared<engine::Screen>(400, 800);
    engine.Services().Bind(screen);
    auto& overlay = engine.CreateObject("FpsDrawer").AddComponent<FpsDrawer>();

    // No rate without a frame that took time: nothing is drawn.
    engine.Tick(0);
    EXPECT_EQ(overlay.Label(), "");
    EXPECT_EQ(InkOn(*screen, {}).count, 0);

    // A paused game still counts real time.
    engine.SetTimeScale(0);
    // The time scale is 0 here, so a reading of 0.02 can come only from unscaled time; 1 / 0.02
    // gives the 50 fps.
    engine.Run(100, 0.02f);
    EXPECT_NEAR(overlay.DeltaTime(), 0.02f, 1e-5f);
    EXPECT_EQ(overlay.Label(), "20.0 ms (50 fps)");
    const Ink ink = InkOn(*screen, FpsDrawer::LabelRect(400, 800));
    EXPECT_GT(ink.count, 0);
    EXPECT_TRUE(ink.inside) << "only the top right corner is drawn on";
}

TEST(FpsDrawerTest, TheLabelSitsInTheTopRightCornerSizedByTheScreen) {
    struct Case {
        int width, height;
        engine::Rect rect;
        int fontSize;
    };
    // The left edge is three quarters of the width (1080 gives 810) and the box is half the width,
    // rounded down (1081 gives 540). Height and font size are two hundredths of the screen height,
    // rounded down: 1920 gives 38.4 and so 38, and 40 gives 0.8 and so 0.
    for (const Case& c : {Case{1080, 1920, {810, 0, 540, 38}, 38},
                          Case{1081, 1999, {810.75f, 0, 540, 39}, 39}, Case{10, 40, {7.5f, 0, 5, 0}, 0}}) {
        EXPECT_EQ(FpsDrawer::LabelRect(c.width, c.height), c.rect) << c.width << "x" << c.height;
        EXPECT_EQ(FpsDrawer::FontSize(c.height), c.fontSize);
    }
}

} // namespace
