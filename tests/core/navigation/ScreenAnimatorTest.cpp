/*
 * Plays screen slides on a running engine and checks which screen enters which state in which
 * frame, when the whole run ends and which sibling lies on top. Runner steps the animator's
 * coroutine inside a routine of its own, while the rig's controller writes an entry such as
 * "New:In@1" into the shared lines at each state entry. The fixture's Animate starts that routine
 * and runs twelve frames of 0.1 s, so a second call goes on from frame 12. Two further tests check
 * names and clip lengths without running a frame.
 */
#include "core/navigation/ScreenAnimator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ScreenRig.h"
#include "core/navigation/ScreenTransitionAnimation.h"
#include "engine/routine/SubRoutine.h"

namespace {

using navigation_test::Lines;
using TovixCore::AnimationOrder;
using TovixCore::ScreenAnimationType;
using TovixCore::ScreenAnimator;
using TovixCore::ScreenPosition;
using TovixCore::ScreenTransitionAnimation;

// Runs one screen animation on the presenter's behalf.
class Runner : public engine::Component {
public:
    // The animation is taken by value as a shared pointer, so the coroutine keeps it alive across
    // its waits after the caller's copy is gone.
    engine::Routine Animate(engine::ObjectHandle exiting, engine::ObjectHandle landing,
                            std::shared_ptr<const ScreenTransitionAnimation> animation) {
        engine::Routine inner = ScreenAnimator::AnimateScreenCoroutine(exiting, landing, animation);
        // The first Resume starts the inner routine; after that this routine waits for whatever
        // the inner one waits for. It therefore gets past the loop in the same frame in which the
        // inner routine finishes, and endedAt is exact.
        for (inner.Resume(); !inner.Done(); inner.Resume()) {
            co_await engine::WaitOf(inner);
        }
        endedAt = GetEngine().GetTime().frameCount;
    }
    // Stays -1 until a run is over, so a run longer than the frames given by the fixture fails the
    // comparison instead of passing unseen.
    std::int64_t endedAt = -1;
};

struct ScreenAnimatorTest : ::testing::Test {
    Lines lines; // outlives the engine
    engine::Engine engine;
    engine::SceneObject& root = engine.CreateObject("root");
    engine::SceneObject& oldScreen = root.CreateChild("Old");
    engine::SceneObject& newScreen = root.CreateChild("New");
    Runner& runner = engine.CreateObject("runner").AddComponent<Runner>();

    ScreenAnimatorTest() {
        // Both screens use one controller and write to the same lines, which puts their entries in
        // one order; the object name tells them apart.
        auto controller = navigation_test::ScreenController(lines);
        oldScreen.AddComponent<engine::Animator>(controller);
        newScreen.AddComponent<engine::Animator>(controller);
        // The last sibling is the one on top. The old screen starts there, so the landing screen
        // has to be moved for LandingOnTop to hold.
        oldScreen.SetAsLastSibling();
    }

    void Animate(engine::ObjectHandle exiting, engine::ObjectHandle landing,
                 ScreenTransitionAnimation animation) {
        runner.StartRoutine(
            runner.Animate(exiting, landing, std::make_shared<ScreenTransitionAnimation>(animation)));
        engine.Run(12, 0.1f);
    }
};

TEST(ScreenTransitionAnimationTest, TriggerAndClipNames) {
    // A value outside the enum gives its number as the trigger, "7", but falls back to the clip of
    // None.
    const auto outside = static_cast<ScreenAnimationType>(7);
    const struct {
        ScreenAnimationType type;
        const char* trigger;
        const char* clip;
    } rows[] = {{ScreenAnimationType::None, "None", "ScreenSlideNone"},
                {ScreenAnimationType::In, "In", "ScreenSlideIn"},
                {ScreenAnimationType::Out, "Out", "ScreenSlideOut"},
                {outside, "7", "ScreenSlideNone"}};
    for (const auto& row : rows) {
        EXPECT_EQ(ScreenTransitionAnimation::GetTriggerName(row.type), row.trigger);
        EXPECT_EQ(ScreenTransitionAnimation::GetAnimationName(row.type), row.clip);
    }
    // The exiting type comes before the landing type; the two differ here, so a mix-up of the
    // getters would show.
    const ScreenTransitionAnimation animation(AnimationOrder::ExitingThenLanding, ScreenAnimationType::Out,
                                              outside, ScreenPosition::ExitingOnTop);
    EXPECT_EQ(animation.GetExitingAnimationType(), "Out");
    EXPECT_EQ(animation.GetLandingAnimationType(), "7");
    EXPECT_EQ(animation.GetExitingAnimationName(), "ScreenSlideOut");
    EXPECT_EQ(animation.GetLandingAnimationName(), "ScreenSlideNone");
}

TEST_F(ScreenAnimatorTest, DefaultOrderSlidesTheLandingScreenInOnTopThenTellsTheOldOne) {
    Animate(oldScreen.Handle(), newScreen.Handle(),
            {AnimationOrder::LandingThenExiting, ScreenAnimationType::None, ScreenAnimationType::In,
             ScreenPosition::LandingOnTop});
    // "In" at once (taken in frame 1), "None" after In's 0.3 s, then None's 0.2 s and two frames.
    EXPECT_EQ(lines, (Lines{"New:In@1", "Old:None@3"}));
    EXPECT_EQ(runner.endedAt, 7);
    EXPECT_EQ(navigation_test::ChildNames(root), (Lines{"Old", "New"}));
}

TEST_F(ScreenAnimatorTest, ExitingFirstKeepsTheOldScreenOnTopAndAnyOtherOrderPlaysLandingFirst) {
    // Puts the new screen on top first, so that ExitingOnTop has something to change.
    newScreen.SetAsLastSibling();
    Animate(oldScreen.Handle(), newScreen.Handle(),
            {AnimationOrder::ExitingThenLanding, ScreenAnimationType::Out, ScreenAnimationType::None,
             ScreenPosition::ExitingOnTop});
    // Out lasts 0.4 s, so the second screen starts in frame 4, one frame later than after the 0.3
    // s of In.
    EXPECT_EQ(lines, (Lines{"Old:Out@1", "New:None@4"}));
    EXPECT_EQ(navigation_test::ChildNames(root), (Lines{"New", "Old"}));

    lines.clear();
    Animate(oldScreen.Handle(), newScreen.Handle(),
            {static_cast<AnimationOrder>(5), ScreenAnimationType::None, ScreenAnimationType::Out,
             static_cast<ScreenPosition>(9)});
    // The first run used frames 1 to 12, so this one enters its first state in 13. Out again takes
    // three frames more, to 16, just as from 1 to 4 above.
    EXPECT_EQ(lines, (Lines{"New:Out@13", "Old:None@16"}));
    // The unknown position puts the landing screen on top, though the first run had left the old
    // one there.
    EXPECT_EQ(navigation_test::ChildNames(root), (Lines{"Old", "New"}));
}

TEST_F(ScreenAnimatorTest, WithoutAnExitingScreenNothingMovesAndItsStepLastsOneFrame) {
    Animate({}, newScreen.Handle(),
            {AnimationOrder::ExitingThenLanding, ScreenAnimationType::None, ScreenAnimationType::None,
             ScreenPosition::ExitingOnTop});
    EXPECT_EQ(lines, (Lines{"New:None@1"}));
    // From the entry of None to the end takes four frames, 1 to 5, the same as 3 to 7 in the
    // default order.
    EXPECT_EQ(runner.endedAt, 5);
    EXPECT_EQ(navigation_test::ChildNames(root), (Lines{"New", "Old"}));
}

TEST(ScreenAnimatorLengthTest, FirstClipOfTheNameCountsAndMissingPartsCountZero) {
    Lines lines;
    engine::Engine engine;
    auto controller = navigation_test::ScreenController(lines, {0.2f, 0.3f, 0.4f});
    // A second state with the same clip name but another length, appended last, shows which one
    // the search takes: 0.3 from the earlier state, not 9.
    controller->states.push_back({"Again", engine::AnimationClip{"ScreenSlideIn", 9.0f}});
    auto& screen = engine.CreateObject("screen");
    auto& animator = screen.AddComponent<engine::Animator>(controller);
    EXPECT_FLOAT_EQ(ScreenAnimator::GetAnimationLength(&animator, ScreenAnimationType::In), 0.3f);
    // A value that is no known type is measured by the clip of None, 0.2 s.
    EXPECT_FLOAT_EQ(ScreenAnimator::GetAnimationLength(&animator, static_cast<ScreenAnimationType>(3)), 0.2f);
    EXPECT_FLOAT_EQ(ScreenAnimator::GetAnimationLength(nullptr, ScreenAnimationType::In), 0);
    EXPECT_EQ(ScreenAnimator::GetAnimatorFromScreen(&screen), &animator);
    EXPECT_EQ(ScreenAnimator::GetAnimatorFromScreen(nullptr), nullptr);

    // This animator has no controller at all, which counts as zero just like a null animator.
    auto& bare = engine.CreateObject("bare").AddComponent<engine::Animator>();
    EXPECT_FLOAT_EQ(ScreenAnimator::GetAnimationLength(&bare, ScreenAnimationType::In), 0);
    // Index 2 is "In", after "Idle" and "None". The animator shares this controller and the length
    // is looked up anew on each call, so the renaming takes effect at once.
    controller->states[2].clip->name = "Renamed"; // no "ScreenSlideIn" first any more: the 9 s one counts
    EXPECT_FLOAT_EQ(ScreenAnimator::GetAnimationLength(&animator, ScreenAnimationType::In), 9.0f);
}

} // namespace
