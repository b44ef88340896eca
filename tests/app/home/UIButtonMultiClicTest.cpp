/*
 * Simulates taps by calling onClick directly and moves engine time on in 1/60 s frames, so the gap
 * between two taps is a whole number of frames. The fixture counts how often OnMultiClickOk is
 * raised with nbClickMax at five, and the tests check when the count completes and when a pause
 * resets it.
 */
#include "app/home/UIButtonMultiClic.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"

namespace {

using TovixApp::UIButtonMultiClic;

constexpr float Frame = 1.0f / 60;

class UIButtonMultiClicTest : public ::testing::Test {
protected:
    UIButtonMultiClicTest() {
        button = &engine.CreateObject("Logo").AddComponent<UIButtonMultiClic>();
        button->nbClickMax = 5;
        subscription = button->OnMultiClickOk.Connect([this] { ++raised; });
        engine.Tick(Frame);
    }

    // Taps, then lets `seconds` go by.
    void Tap(float seconds) {
        button->onClick();
        // Adding 0.5 before the cast rounds to the nearest frame, so 0.4 s gives 24 frames and 0.6
        // s gives 36.
        engine.Run(static_cast<int>(seconds * 60 + 0.5f), Frame);
    }

    engine::Engine engine;
    UIButtonMultiClic* button = nullptr;
    engine::Subscription subscription;
    int raised = 0;
};

TEST_F(UIButtonMultiClicTest, FiveTaps04SecondsApartRaiseTheEventOnce) {
    for (int i = 0; i < 5; ++i) {
        Tap(0.4f);
    }
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(button->nbClick, 0);
    for (int i = 0; i < 4; ++i) {
        Tap(0.4f);
    }
    EXPECT_EQ(raised, 1) << "the count starts again after the event";
    Tap(0.4f);
    EXPECT_EQ(raised, 2);
}

TEST_F(UIButtonMultiClicTest, APauseOfMoreThanHalfASecondRestartsTheCount) {
    for (int i = 0; i < 3; ++i) {
        Tap(0.4f);
    }
    Tap(0.6f);
    EXPECT_EQ(button->nbClick, 0);
    for (int i = 0; i < 4; ++i) {
        Tap(0.4f);
    }
    EXPECT_EQ(raised, 0) << "four taps since the pause";
    Tap(0.4f);
    EXPECT_EQ(raised, 1);
}

} // namespace
