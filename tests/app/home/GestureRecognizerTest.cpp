/*
 * Feeds presses, moves and releases into the engine's input frame by frame and checks which swipe
 * directions the recognizer sends. Pointer and touch go through the same OnSwipe signal, whose
 * listener appends to the fixture's swipes list. That signal belongs to the class and not to an
 * instance, so the tests connect for themselves, and one of them first swipes with nobody
 * connected.
 */
#include "app/home/GestureRecognizer.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/Engine.h"

namespace {

using engine::Vector2;
using TovixApp::GestureRecognizer;
using TovixApp::SwipeDirection;

class GestureRecognizerTest : public ::testing::Test {
protected:
    GestureRecognizerTest() {
        recognizer = &engine.CreateObject("Gestures").AddComponent<GestureRecognizer>();
        engine.Tick(1.0f / 60);
    }

    // A frame runs after each step, so the recognizer sees press, move and release apart; the
    // release repeats the end point, which is what the length is measured to.
    void PointerSwipe(Vector2 from, Vector2 to) {
        engine.GetInput().PressPointer(from);
        engine.Tick(1.0f / 60);
        engine.GetInput().MovePointer(to);
        engine.Tick(1.0f / 60);
        engine.GetInput().ReleasePointer(to);
        engine.Tick(1.0f / 60);
    }

    engine::Engine engine;
    GestureRecognizer* recognizer = nullptr;
    std::vector<SwipeDirection> swipes;
};

TEST_F(GestureRecognizerTest, APressAndReleaseFartherThan20PixelsIsOneSwipeByItsMainAxis) {
    struct Case {
        Vector2 to;
        std::optional<SwipeDirection> expected;
    };
    const Case cases[] = {
        {{20, 0}, std::nullopt}, // exactly 20: no swipe
        {{0, -20}, std::nullopt},
        {{14, 14}, std::nullopt}, // 19.8 long
        {{21, 0}, SwipeDirection::Right},
        {{-21, 5}, SwipeDirection::Left},
        {{3, 21}, SwipeDirection::Up},
        {{0, -21}, SwipeDirection::Down},
        {{30, 30}, SwipeDirection::Up}, // a diagonal counts as vertical
        {{-30, -30}, SwipeDirection::Down},
        {{30, -30}, SwipeDirection::Down},
        {{14.2f, 14.2f}, SwipeDirection::Up}, // 20.08 long
    };
    // The listener captures the fixture, so the connection is kept in a local that ends before the
    // fixture does.
    const auto subscription =
        GestureRecognizer::OnSwipe.Connect([this](SwipeDirection d) { swipes.push_back(d); });
    for (const Case& c : cases) {
        swipes.clear();
        const Vector2 from{500, 300};
        // The case gives a displacement, not a position: {-21, 5} is a swipe from (500, 300) to
        // (479, 305).
        PointerSwipe(from, {from.x + c.to.x, from.y + c.to.y});
        if (c.expected) {
            EXPECT_EQ(swipes, std::vector<SwipeDirection>{*c.expected}) << c.to.x << ", " << c.to.y;
            EXPECT_TRUE(recognizer->eventSent);
        } else {
            EXPECT_TRUE(swipes.empty()) << c.to.x << ", " << c.to.y;
            EXPECT_FALSE(recognizer->eventSent);
        }
    }
}

TEST_F(GestureRecognizerTest, AFingerSwipesLikeThePointerAndEachPressSendsAtMostOne) {
    const auto subscription =
        GestureRecognizer::OnSwipe.Connect([this](SwipeDirection d) { swipes.push_back(d); });
    auto& input = engine.GetInput();
    input.SetTouches({engine::Touch{0, {100, 100}, {}, engine::TouchPhase::Began}});
    engine.Tick(1.0f / 60);
    input.SetTouches({engine::Touch{0, {40, 110}, {-60, 10}, engine::TouchPhase::Ended}});
    engine.Tick(1.0f / 60);
    EXPECT_EQ(swipes, std::vector<SwipeDirection>{SwipeDirection::Left});
    // A release with no Began before it. Measured from the old start at (100, 100) it would be 60
    // left and 100 up, far enough for a swipe Up, so the count shows that the old press is used
    // up.
    input.SetTouches({engine::Touch{0, {40, 200}, {}, engine::TouchPhase::Ended}});
    engine.Tick(1.0f / 60);
    EXPECT_EQ(swipes.size(), 1U) << "no second swipe without a new press";
}

TEST_F(GestureRecognizerTest, ASwipeWithNoListenerIsNotMarkedSent) {
    PointerSwipe({0, 0}, {100, 0});
    EXPECT_FALSE(recognizer->eventSent);
    const auto subscription =
        GestureRecognizer::OnSwipe.Connect([this](SwipeDirection d) { swipes.push_back(d); });
    PointerSwipe({0, 0}, {100, 0});
    EXPECT_EQ(swipes, std::vector<SwipeDirection>{SwipeDirection::Right});
}

} // namespace
