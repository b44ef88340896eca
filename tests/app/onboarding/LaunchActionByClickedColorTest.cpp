#include "app/onboarding/LaunchActionByClickedColor.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"

namespace {

using TovixApp::LaunchActionByClickedColor;

const engine::Color kLink{0.0f, 0.6f, 0.85f, 1};

struct LaunchActionByClickedColorTest : ::testing::Test {
    engine::Engine engine;
    std::shared_ptr<engine::Screen> screen = std::make_shared<engine::Screen>(1080, 1920);
    LaunchActionByClickedColor& link =
        engine.CreateObject("LoginText").AddComponent<LaunchActionByClickedColor>();
    int clicks = 0;

    LaunchActionByClickedColorTest() {
        engine.Services().Bind(screen);
        link.ClickableColor = kLink;
        engine.Tick(0.02f);
    }

    // One pixel of the (black) frame.
    void Paint(int x, int y, engine::Color color) { screen->Frame().SetPixel(x, y, color); }
    // A tap at that point, checked in the frame that follows.
    void TapAndCheck(engine::Vector2 at) {
        engine::Touch touch;
        touch.position = at;
        engine.GetInput().SetTouches({touch});
        link.ClickAction([this] { ++clicks; });
        EXPECT_EQ(clicks, 0); // not before the frame is drawn
        engine.Tick(0.02f);
    }
};

TEST_F(LaunchActionByClickedColorTest, ActsOnlyWhenTheSquareHoldsTheLinkColour) {
    struct Case {
        const char* what;
        engine::Vector2 tap;
        int paintX;
        int paintY;
        engine::Color paint;
        int clicks;
    };
    const Case cases[] = {
        {"link pixel at the far corner", {500, 800}, 509, 809, kLink, 1},
        {"link pixel just outside the square", {500, 800}, 510, 800, kLink, 0},
        {"link pixel below the tap", {500, 800}, 500, 799, kLink, 0},
        {"close colour, each channel within 0.2",
         {500, 800},
         505,
         805,
         engine::Color{0.19f, 0.41f, 1.0f, 0.1f},
         1},
        {"one channel 0.25 away", {500, 800}, 505, 805, engine::Color{0.0f, 0.85f, 0.85f, 1}, 0},
        {"tap at the top right edge reads what is inside", {1077, 1917}, 1079, 1919, kLink, 1},
        {"tap off the bottom left reads what is inside", {-5, -5}, 0, 0, kLink, 1},
        {"tap wholly off the screen", {2000, 3000}, 1079, 1919, kLink, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        screen->SetSize(1080, 1920);
        clicks = 0;
        Paint(c.paintX, c.paintY, c.paint);
        TapAndCheck(c.tap);
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(LaunchActionByClickedColorTest, AHitWithoutAnActionDoesNothing) {
    Paint(100, 100, kLink);
    engine::Touch touch;
    touch.position = {100, 100};
    engine.GetInput().SetTouches({touch});
    link.ClickEvent = nullptr;
    link.StartRoutine(link.CheckClickedColorAndLaunchEvent());
    engine.Tick(0.02f);
    link.ClickEvent = [this] { ++clicks; };
    link.StartRoutine(link.CheckClickedColorAndLaunchEvent());
    engine.Tick(0.02f);
    EXPECT_EQ(clicks, 1);
}

} // namespace
