/*
 * Feeds simulated touches to a sliding panel frame by frame and checks where its anchored position
 * ends up. Drags move the panel along one axis between its base position and a bound that lies
 * size units away; once the finger lifts, inertia carries it on and fades. A forced scroll takes
 * over from both finger and inertia until it arrives. The panel reacts only after half a second of
 * being enabled, so each test first runs past that wait, and locking the panel brings the wait
 * back.
 */
#include "app/home/UIPanelSlideByGesture.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;
using TovixApp::UIPanelSlideByGesture;
using Orientation = UIPanelSlideByGesture::OrientationMode;
using Side = UIPanelSlideByGesture::StartPositionOrder;

constexpr float Frame = 1.0f / 60;

// A panel anchored at (15, 40) that may move 100 units, slid at 60 frames a second: a finger
// moving 12 pixels a frame moves it 12 x 25 / 60 = 5 units a frame.
class UIPanelSlideByGestureTest : public ::testing::Test {
protected:
    // Each call replaces the whole engine, so references to objects of an earlier panel are dead
    // afterwards; rect and slide are set anew.
    void Make(Orientation orientation = Orientation::Vertical, Side side = Side::FromBottom) {
        engine = std::make_unique<engine::Engine>();
        auto& object = engine->CreateObject("Map");
        rect = &object.AddComponent<engine::RectTransform>(Vector2{720, 3000});
        rect->anchoredPosition = {15, 40};
        slide = &object.AddComponent<UIPanelSlideByGesture>();
        slide->orientation = orientation;
        slide->position = side;
        slide->size = 100;
        engine->Run(31, Frame); // active once 0.5 s have gone by
    }

    // Repeats the same movement on every frame, so the distance is the frame count times the step,
    // and leaves the finger down at the end. Inertia starts only with Lift.
    void Drag(Vector2 movement, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine->GetInput().SetTouches({Touch{0, {300, 500}, movement, TouchPhase::Moved}});
            engine->Tick(Frame);
        }
    }
    void Lift() {
        engine->GetInput().ClearTouches();
        engine->Tick(Frame);
    }

    std::unique_ptr<engine::Engine> engine;
    engine::RectTransform* rect = nullptr;
    UIPanelSlideByGesture* slide = nullptr;
};

TEST_F(UIPanelSlideByGestureTest, ADragMovesByMovementTimesSpeedTimesFrameTime) {
    Make();
    ASSERT_TRUE(slide->isActive);
    EXPECT_EQ(slide->basePosition, (Vector2{15, 40}));
    Drag({0, -12});
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 35);
    EXPECT_FLOAT_EQ(slide->Magnitude(), 5);
    // A resting finger reports no movement, yet the panel goes on by the 5 units of the last drag,
    // from 35 to 30.
    engine->GetInput().SetTouches({Touch{0, {300, 500}, {}, TouchPhase::Stationary}});
    engine->Tick(Frame);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 30) << "a finger that stays keeps the last drag";
}

TEST_F(UIPanelSlideByGestureTest, ADragBeyondTheBoundStopsExactlyAtItAndTheOtherCoordinateStaysAtBase) {
    struct Case {
        Orientation orientation;
        Side side;
        Vector2 movement;
        Vector2 expected;
    };
    // FromBottom lets the coordinate fall from its base by up to size, y from 40 to -60; FromTop
    // lets it rise, y from 40 to 140. Horizontal does the same with x, from 15 to -85 or 115. The
    // movement across the axis must leave no trace in the other coordinate.
    const Case cases[] = {
        {Orientation::Vertical, Side::FromBottom, {30, -12}, {15, -60}},
        {Orientation::Vertical, Side::FromBottom, {0, 12}, {15, 40}}, // never past its start
        {Orientation::Vertical, Side::FromTop, {-30, 12}, {15, 140}},
        {Orientation::Vertical, Side::FromTop, {0, -12}, {15, 40}},
        {Orientation::Vertical, Side::FromBottom, {60, 0}, {15, 40}}, // across the axis: nothing
        {Orientation::Horizontal, Side::FromBottom, {-12, 30}, {-85, 40}},
        {Orientation::Horizontal, Side::FromTop, {12, -30}, {115, 40}},
        {Orientation::Horizontal, Side::FromTop, {-12, 0}, {15, 40}},
        {Orientation::Horizontal, Side::FromBottom, {0, -60}, {15, 40}},
    };
    for (const Case& c : cases) {
        Make(c.orientation, c.side);
        // Forty frames of 5 units would be 200, twice the allowed 100, so a drag in the open
        // direction is sure to meet the bound.
        Drag(c.movement, 40);
        EXPECT_EQ(rect->anchoredPosition, c.expected)
            << static_cast<int>(c.orientation) << static_cast<int>(c.side) << " " << c.movement.x << ", "
            << c.movement.y;
        for (int i = 0; i < 150; ++i) {
            Lift();
        }
        EXPECT_EQ(rect->anchoredPosition, c.expected) << "the inertia stays within the bounds too";
    }
}

TEST_F(UIPanelSlideByGestureTest, InertiaCarriesThePanelOnAndComesToRestWithin2Seconds) {
    Make();
    Drag({0, -6}, 2); // 2.5 units a frame, to y 35
    Lift();
    const float afterOne = rect->anchoredPosition.y;
    EXPECT_LT(afterOne, 35) << "it glides on after the finger lifts";
    // With the Lift above this makes 120 frames, the full two seconds within which the glide has
    // to end.
    for (int i = 1; i < 120; ++i) {
        Lift();
    }
    EXPECT_LE(slide->timer, 2);
    EXPECT_EQ(slide->direction, (Vector2{0, 0}));
    EXPECT_FLOAT_EQ(slide->Magnitude(), 0);
    const float rest = rect->anchoredPosition.y;
    EXPECT_GT(rest, -60) << "did not reach the bound";
    EXPECT_LT(rest, afterOne);
    engine->Run(60, Frame);
    EXPECT_EQ(rect->anchoredPosition.y, rest);
    Drag({0, -12});
    EXPECT_FLOAT_EQ(slide->timer, 0) << "a new drag restarts the fade";
    // The new drag starts from where the glide came to rest, with no leftover speed: exactly one
    // step of 5 units.
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, rest - 5);
}

TEST_F(UIPanelSlideByGestureTest, InertFor05SecondsAfterEachEnablingAndWhileLocked) {
    Make();
    // Locking disables the component and clears isActive, so unlocking has to go through the
    // half-second wait again.
    slide->LockPanel(true);
    EXPECT_FALSE(slide->Enabled());
    EXPECT_FALSE(slide->isActive);
    Drag({0, -12}, 5);
    EXPECT_EQ(rect->anchoredPosition, (Vector2{15, 40}));
    slide->LockPanel(false);
    // 29 frames are about 0.483 s, just under the wait; the three frames after them bring it to
    // 0.533 s and the panel moves.
    Drag({0, -12}, 29); // under 0.5 s
    EXPECT_EQ(rect->anchoredPosition, (Vector2{15, 40}));
    Drag({0, -12}, 3);
    EXPECT_LT(rect->anchoredPosition.y, 40);
}

TEST_F(UIPanelSlideByGestureTest, ParallaxLayersReachTheirBoundWithThePanelAndLockWithIt) {
    Make();
    auto& layerObject = engine->CreateObject("Clouds");
    auto& layerRect = layerObject.AddComponent<engine::RectTransform>(Vector2{720, 3000});
    auto& layer = layerObject.AddComponent<UIPanelSlideByGesture>();
    layer.speed = 50;
    slide->paralaxLayers = {layer.WeakFromThis<UIPanelSlideByGesture>()};
    // The panel's start has passed: a new panel with the layer in its list.
    auto& mapObject = engine->CreateObject("Map2");
    auto& mapRect = mapObject.AddComponent<engine::RectTransform>(Vector2{720, 3000});
    auto& map = mapObject.AddComponent<UIPanelSlideByGesture>();
    map.size = 100;
    map.paralaxLayers = {layer.WeakFromThis<UIPanelSlideByGesture>()};
    engine->Run(31, Frame);
    // The layer's size is derived from the panel's: at speed 50 against the panel's 25 it gets 100
    // x 50 / 25 = 200, so both reach their bound at the same moment.
    EXPECT_FLOAT_EQ(layer.size, 200);
    // Both start at 0 here: four frames move the panel by 4 x 5 = 20 units and the layer by twice
    // that.
    Drag({0, -12}, 4);
    EXPECT_FLOAT_EQ(mapRect.anchoredPosition.y, -20);
    EXPECT_FLOAT_EQ(layerRect.anchoredPosition.y, -40);
    // Thirty-four frames in all would carry the panel 170 units and the layer 340; each stops at
    // its own bound instead.
    Drag({0, -12}, 30);
    EXPECT_FLOAT_EQ(mapRect.anchoredPosition.y, -100);
    EXPECT_FLOAT_EQ(layerRect.anchoredPosition.y, -200);
    map.LockPanel(true);
    EXPECT_FALSE(layer.Enabled());
    map.LockPanel(false);
    EXPECT_TRUE(layer.Enabled());
}

TEST_F(UIPanelSlideByGestureTest, AnAutomaticScrollArrivesIgnoringTheFingerAndATargetOutOfBoundsIsClamped) {
    Make();
    Drag({0, -6});
    slide->ForcePosition(50, true); // from 37.5 toward -12.5
    EXPECT_TRUE(slide->autoScroll);
    EXPECT_EQ(slide->direction, (Vector2{0, 0})) << "the scroll replaces the inertia";
    // The finger pushes upward by 25 units a frame, against the scroll, so any influence would
    // show at once as a y above the start.
    Drag({0, 60}, 10);
    EXPECT_LT(rect->anchoredPosition.y, 37.5f) << "the finger is ignored";
    engine->GetInput().ClearTouches();
    engine->Run(180, Frame);
    EXPECT_FALSE(slide->autoScroll);
    EXPECT_EQ(rect->anchoredPosition, (Vector2{15, -12.5f}));

    slide->ForcePosition(1000, false); // beyond the bound of -60
    // The target is clamped when the scroll is set, not on arrival. Without that, the scroll would
    // aim at a place the panel can never reach and would not end.
    EXPECT_EQ(slide->directionAuto, (Vector2{15, -60}));
    engine->Run(300, Frame);
    EXPECT_FALSE(slide->autoScroll) << "the scroll ends";
    EXPECT_EQ(rect->anchoredPosition, (Vector2{15, -60}));
    Drag({0, 12});
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, -55) << "the finger counts again";
}

TEST_F(UIPanelSlideByGestureTest, TheTutorialOrTheFirstGameFocusHoldsThePanelStill) {
    Make();
    // The panel recognises a running tutorial by an object of this name in the scene, and holds
    // still for drags and forced scrolls alike while it exists.
    auto& tutorial = engine->CreateObject(UIPanelSlideByGesture::TutorialObjectName);
    Drag({0, -12}, 5);
    slide->ForcePosition(50, true);
    engine->Run(120, Frame);
    EXPECT_EQ(rect->anchoredPosition, (Vector2{15, 40}));
    engine->Destroy(tutorial);
    engine->Tick(Frame);

    auto& focus = engine->CreateObject("focusFirstGame");
    slide->focusFirstGame = focus.Handle();
    // The scroll forced during the tutorial never ran and is still pending; it is cleared so that
    // the drags below are what is being tested.
    slide->autoScroll = false;
    Drag({0, -12}, 5);
    EXPECT_EQ(rect->anchoredPosition, (Vector2{15, 40}));
    // An inactive focus object no longer holds the panel; it need not be destroyed. The single
    // step to 35 also shows that the ignored drags were not saved up.
    focus.SetActive(false);
    Drag({0, -12});
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 35);
}

} // namespace
