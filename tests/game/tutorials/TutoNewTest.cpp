/*
 * Steps a TutoNew through two screens, each with a one-second animation, and counts its two end
 * signals. Every frame the tutorial looks at the current screen's animator and moves on once the
 * clip is past its end; buttonSkip moves on at once. Leaving the last screen raises
 * OnTutorialEndSkipped when the animation ran out and OnTutorialEnd when the skip control was
 * used.
 */
#include "game/tutorials/TutoNew.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "support/ConsoleLog.h"

namespace {

using Havlora::TutoNew;

// A quarter is exact in binary, so four frames make exactly 1.0 and rounding cannot push the clip
// past its end early.
constexpr float frame = 0.25f;

// One state playing a one-second clip once.
std::shared_ptr<const engine::AnimatorController> ScreenAnimation() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->states.push_back({"Play", engine::AnimationClip{"Screen", 1.0f, false, {}}});
    return controller;
}

// Two animated screens, the first shown, under the tutorial's object.
class TutoNewTest : public ::testing::Test {
protected:
    TutoNewTest() {
        auto& root = engine.CreateObject("TutoNew");
        for (const char* name : {"Screen0", "Screen1"}) {
            auto& screen = root.CreateChild(name);
            screen.AddComponent<engine::Animator>(ScreenAnimation());
            screens.push_back(&screen);
        }
        // Hidden before the tutorial starts, so its animation does not run while the first screen
        // is showing.
        screens[1]->SetActive(false);
        tuto = &root.AddComponent<TutoNew>();
        // The screens are set and the signals connected before the first tick, because that tick
        // starts the tutorial.
        tuto->screens = {screens[0]->Handle(), screens[1]->Handle()};
        ends = tuto->OnTutorialEnd.Connect([this] { ++endCount; });
        skippedEnds = tuto->OnTutorialEndSkipped.Connect([this] { ++skippedEndCount; });
        engine.Tick(frame); // starts
    }

    engine::Animator* AnimatorOf(int screen) const {
        return screens[screen]->GetComponent<engine::Animator>();
    }

    engine::Engine engine;
    test_support::ConsoleLog log{engine};
    std::vector<engine::SceneObject*> screens;
    TutoNew* tuto = nullptr;
    engine::Subscription ends;
    engine::Subscription skippedEnds;
    int endCount = 0;
    int skippedEndCount = 0;
};

TEST_F(TutoNewTest, AScreenGivesWayOnlyOnceItsAnimationIsPastItsEnd) {
    EXPECT_EQ(tuto->CurrentAnimator(), AnimatorOf(0));
    engine.Run(4, frame); // the animation reaches exactly its end: not past it yet
    EXPECT_EQ(tuto->CurrentScreen(), 0);

    engine.Tick(frame);
    EXPECT_EQ(tuto->CurrentScreen(), 1);
    EXPECT_FALSE(screens[0]->ActiveSelf());
    EXPECT_TRUE(screens[1]->ActiveSelf());
    EXPECT_EQ(tuto->CurrentAnimator(), AnimatorOf(1));
    EXPECT_EQ(endCount + skippedEndCount, 0);
}

TEST_F(TutoNewTest, TheLastAnimationEndingRaisesTheSkippedEndOnEveryLaterFrame) {
    // Each screen takes five frames: four to reach the clip's end and one more to be past it.
    engine.Run(5, frame);
    ASSERT_EQ(tuto->CurrentScreen(), 1);
    engine.Run(5, frame);
    EXPECT_EQ(skippedEndCount, 1);
    EXPECT_EQ(endCount, 0);
    EXPECT_TRUE(screens[1]->ActiveSelf()) << "the last screen stays shown";

    engine.Run(3, frame);
    EXPECT_EQ(skippedEndCount, 4) << "the ended animation is seen again each frame";
    // The index keeps growing beyond the two screens: the first skipped end moves it from 1 to 2,
    // and three more frames bring it to 5. It must not be used to index the screens after the end.
    EXPECT_EQ(tuto->CurrentScreen(), 5);
}

TEST_F(TutoNewTest, TheSkipControlMovesOnByOneScreenAndLeavingTheLastRaisesTheEnd) {
    tuto->buttonSkip();
    EXPECT_EQ(tuto->CurrentScreen(), 1);
    EXPECT_TRUE(screens[1]->ActiveSelf());
    EXPECT_FALSE(screens[0]->ActiveSelf());
    EXPECT_EQ(endCount + skippedEndCount, 0);

    tuto->buttonSkip();
    EXPECT_EQ(endCount, 1);
    EXPECT_EQ(skippedEndCount, 0);
    EXPECT_TRUE(screens[1]->ActiveSelf());
}

TEST_F(TutoNewTest, AScreenWithoutAnimatorIsReportedAndHoldsTheTutorial) {
    auto& bare = engine.CreateObject("Bare");
    tuto->screens.push_back(bare.Handle());
    // Two skips go from screen 0 over screen 1 to the bare one, which is index 2.
    tuto->buttonSkip();
    tuto->buttonSkip();
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{"Bare is trying to access a null component of type Animator"}));
    EXPECT_EQ(tuto->CurrentAnimator(), nullptr);
    // Ten frames are 2.5 s, far longer than a clip, yet without an animator there is no ending to
    // wait for and the tutorial stays where it is.
    engine.Run(10, frame);
    EXPECT_EQ(endCount + skippedEndCount, 0);
}

} // namespace
