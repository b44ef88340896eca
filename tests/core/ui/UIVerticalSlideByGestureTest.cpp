/*
 * Feeds touches to a panel and checks where it slides and whether the buttons inside it stay
 * clickable. The component takes its base position when it starts, so the panel is placed before
 * the first tick. After that, a frame with a moving first touch shifts the panel within its bounds
 * and sets the buttons according to how far the finger moved.
 */
#include "core/ui/UIVerticalSlideByGesture.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;
using TovixHavlora::UIVerticalSlideByGesture;

// A panel 1000 units high at anchored (15, 0), slid in frames of 0.1 s: a finger moving 10 pixels
// a frame moves it 10 x 20 x 0.1 = 20 units.
class UIVerticalSlideByGestureTest : public ::testing::Test {
protected:
    UIVerticalSlideByGestureTest() {
        auto& panel = engine.CreateObject("Panel");
        rect = &panel.AddComponent<engine::RectTransform>(Vector2{600, 1000});
        rect->anchoredPosition = {15, 0};
        slide = &panel.AddComponent<UIVerticalSlideByGesture>(true);
        // The button sits two levels down, so the tests also show that locking reaches nested
        // children and not just direct ones.
        button = &panel.CreateChild("Row").CreateChild("Button").AddComponent<engine::Button>();
        engine.Tick(0.1f); // it starts
    }

    void Drag(float dy, int frames = 1, float dx = 0) {
        for (int i = 0; i < frames; ++i) {
            // The touch is set again for every frame, since a frame without one counts as no
            // movement. Its position stays fixed, so the slide comes from the delta alone.
            engine.GetInput().SetTouches({Touch{0, {300, 500}, {dx, dy}, TouchPhase::Moved}});
            engine.Tick(0.1f);
        }
    }

    engine::Engine engine;
    engine::RectTransform* rect = nullptr;
    UIVerticalSlideByGesture* slide = nullptr;
    engine::Button* button = nullptr;
};

TEST_F(UIVerticalSlideByGestureTest, FollowsTheFingerBetweenItsStartAndItsHeightLess720) {
    EXPECT_EQ(slide->_basePosition, (Vector2{15, 0}));
    Drag(10);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 20);
    // Unbounded, thirty frames would lead to 20 + 600 = 620; the limit is 1000 - 720 = 280. Three
    // frames back give 280 - 60 = 220.
    Drag(10, 30);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 280) << "never above its height - 720";
    Drag(-10, 3);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 220);
    Drag(-10, 30);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 0) << "never below its start";
}

TEST_F(UIVerticalSlideByGestureTest, KeepsItsStartXAndMovesOnlyWhileTheFirstTouchMoves) {
    // The x set here is overwritten with the base x of 15 on the next move, and the sideways 40 of
    // the finger is ignored as well.
    rect->anchoredPosition.x = 99;
    Drag(10, 1, 40);
    EXPECT_EQ(rect->anchoredPosition, (Vector2{15, 20}));
    engine.Run(5, 0.1f); // the finger stays still
    EXPECT_EQ(rect->anchoredPosition, (Vector2{15, 20}));
    engine.GetInput().SetTouches(
        {Touch{0, {1, 1}, {0, 0}, TouchPhase::Stationary}, Touch{1, {1, 1}, {0, 10}, TouchPhase::Moved}});
    engine.Tick(0.1f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 20) << "only the first touch counts";
}

TEST_F(UIVerticalSlideByGestureTest, ADragLocksTheButtonsBelowAndATapLeavesThemClickable) {
    Drag(10);
    EXPECT_FALSE(button->interactable);
    EXPECT_FALSE(button->Click());
    // The squared length of the movement decides: 3x3 + 3x3 = 18 is still a tap, while 5x5 = 25 is
    // already a drag. A tap also unlocks buttons that an earlier drag had locked.
    Drag(3, 1, 3); // 18 squared units: a tap
    EXPECT_TRUE(button->interactable);
    Drag(0, 1, 5); // 25 squared units: a drag
    EXPECT_FALSE(button->interactable);
}

TEST_F(UIVerticalSlideByGestureTest, WithoutLockTheButtonsAreLeftAlone) {
    slide->lockButtons = false;
    Drag(10);
    EXPECT_TRUE(button->interactable);
}

TEST(UIVerticalSlideByGestureBounds, TheUpperBoundWinsOnAShortPanel) {
    engine::Engine engine;
    auto& panel = engine.CreateObject("Panel");
    auto& rect = panel.AddComponent<engine::RectTransform>(Vector2{600, 500});
    // The bounds cross here: the lower one is the start at 10, the upper one 500 - 720 = -220. The
    // finger asks for 10 + 20 = 30, and the result of -220 shows which bound has the last word.
    rect.anchoredPosition = {0, 10};
    panel.AddComponent<UIVerticalSlideByGesture>();
    engine.Tick(0.1f);
    engine.GetInput().SetTouches({Touch{0, {0, 0}, {0, 10}, TouchPhase::Moved}});
    engine.Tick(0.1f);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, -220);
}

} // namespace
