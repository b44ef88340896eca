/*
 * Checks that the safe area follows the screen's size and that an orientation is kept as set. A
 * safe area lasts until the size changes, by SetSize or by a frame of other dimensions, and then
 * covers the whole screen again.
 */
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

namespace {

using engine::Rect;
using engine::ScreenOrientation;

TEST(ScreenTest, TheSafeAreaIsTheWholeScreenUntilThePhoneSaysOtherwise) {
    engine::Screen screen(1080, 2340);
    EXPECT_EQ(screen.SafeArea(), (Rect{0, 0, 1080, 2340}));

    screen.SetSafeArea(Rect{0, 0, 1080, 2250});
    EXPECT_EQ(screen.SafeArea(), (Rect{0, 0, 1080, 2250}));

    // The old area, 2250 high, would not fit a screen 1280 high.
    screen.SetSize(720, 1280);
    EXPECT_EQ(screen.SafeArea(), (Rect{0, 0, 720, 1280})) << "a new size starts with the whole screen";

    screen.SetSafeArea(Rect{0, 0, 720, 1200});
    screen.SetFrame(engine::Texture2D(720, 1280, engine::TextureFormat::RGBA32, false));
    EXPECT_EQ(screen.SafeArea(), (Rect{0, 0, 720, 1200})) << "a frame of the same size keeps the safe area";
    screen.SetFrame(engine::Texture2D(4, 8, engine::TextureFormat::RGBA32, false));
    EXPECT_EQ(screen.SafeArea(), (Rect{0, 0, 4, 8}));
}

TEST(ScreenTest, KeepsTheOrientationAskedFor) {
    engine::Screen screen(1080, 1920);
    EXPECT_EQ(screen.Orientation(), ScreenOrientation::Portrait);
    screen.SetOrientation(ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(screen.Orientation(), ScreenOrientation::LandscapeLeft);
    // Pins the number too, so a value slipped in before it in the enum fails here.
    EXPECT_EQ(static_cast<int>(ScreenOrientation::AutoRotation), 5);
}

} // namespace
