/*
 * Checks a link that reacts only when its colour is found on the drawn screen near the pointer. A
 * test paints a swatch on the canvas, taps, and hands over an action; the link waits until the
 * frame is drawn, reads the pixels and runs the action if one is close enough to ClickableColor.
 * The tick after the tap is therefore needed before the count can change.
 */
#include "app/onboarding/LaunchActionByClickedColor.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using TovixApp::LaunchActionByClickedColor;

const engine::Color kLink{0.0f, 0.6f, 0.85f, 1};

// A black phone screen whose canvas shows one square of colour, painted by the engine when the
// check looks at the frame.
struct LaunchActionByClickedColorTest : ::testing::Test {
    engine::Engine engine;
    std::shared_ptr<engine::Screen> screen = std::make_shared<engine::Screen>(1080, 1920);
    engine::SceneObject& canvas = engine.CreateObject("Canvas");
    engine::SceneObject& swatch = canvas.CreateChild("Swatch");
    LaunchActionByClickedColor& link =
        engine.CreateObject("LoginText").AddComponent<LaunchActionByClickedColor>();
    int clicks = 0;

    LaunchActionByClickedColorTest() {
        engine.Services().Bind(screen);
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::RectTransform>(engine::Vector2{1080, 1920});
        auto& rect = swatch.AddComponent<engine::RectTransform>(engine::Vector2{2, 2});
        // With anchors and pivot at the lower left, anchoredPosition is the pixel position of the
        // swatch's lower-left corner, which Paint relies on.
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
        swatch.AddComponent<engine::Image>(kLink);
        link.ClickableColor = kLink;
        engine.Tick(0.02f);
    }

    // The 2 x 2 square of colour with its lower-left pixel at (x, y).
    void Paint(float x, float y, engine::Color color) {
        swatch.GetComponent<engine::RectTransform>()->anchoredPosition = {x, y};
        swatch.GetComponent<engine::Image>()->color = color;
    }
    // A tap at that point, checked in the frame that follows.
    void TapAndCheck(engine::Vector2 at) {
        engine.GetInput().PressPointer(at);
        engine.GetInput().ReleasePointer(at);
        link.ClickAction([this] { ++clicks; });
        EXPECT_EQ(clicks, 0); // not before the frame is drawn
        engine.Tick(0.02f);
    }
};

TEST_F(LaunchActionByClickedColorTest, ActsOnlyWhenTheSquareHoldsTheLinkColour) {
    struct Case {
        const char* what;
        engine::Vector2 tap;
        engine::Vector2 paint;
        engine::Color color;
        int clicks;
    };
    // The square read is 10 pixels wide and high and starts at the tap: from {500, 800} it covers
    // x 500 to 509 and y 800 to 809, so paint at x 509 is hit and at x 510 missed. At {1077, 1917}
    // only pixels up to 1079 and 1919 exist, and from {-5, -5} those from 0 to 4 remain. For the
    // close colour the channels differ by 0.19, 0.19 and 0.15.
    const Case cases[] = {
        {"link colour at the far corner", {500, 800}, {509, 809}, kLink, 1},
        {"link colour just right of the square", {500, 800}, {510, 800}, kLink, 0},
        {"link colour just below the square", {500, 800}, {500, 798}, kLink, 0},
        {"close colour, each channel within 0.2",
         {500, 800},
         {505, 805},
         engine::Color{0.19f, 0.41f, 1.0f, 1},
         1},
        {"one channel 0.25 away", {500, 800}, {505, 805}, engine::Color{0.0f, 0.85f, 0.85f, 1}, 0},
        {"tap at the top right edge reads what is inside", {1077, 1917}, {1078, 1918}, kLink, 1},
        {"tap off the bottom left reads what is inside", {-5, -5}, {0, 0}, kLink, 1},
        {"tap wholly off the screen", {2000, 3000}, {1078, 1918}, kLink, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks = 0;
        Paint(c.paint.x, c.paint.y, c.color);
        TapAndCheck(c.tap);
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(LaunchActionByClickedColorTest, AHitWithoutAnActionDoesNothing) {
    Paint(100, 100, kLink);
    engine.GetInput().MovePointer({100, 100});
    link.ClickEvent = nullptr;
    link.StartRoutine(link.CheckClickedColorAndLaunchEvent());
    engine.Tick(0.02f);
    // The same spot with an action counts once, which shows that the colour was there to be found
    // the first time too and only the action was lacking.
    link.ClickEvent = [this] { ++clicks; };
    link.StartRoutine(link.CheckClickedColorAndLaunchEvent());
    engine.Tick(0.02f);
    EXPECT_EQ(clicks, 1);
}

} // namespace
