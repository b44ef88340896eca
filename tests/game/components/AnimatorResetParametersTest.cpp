/*
 * Tests a state behaviour that saves a bool parameter on entry and puts the saved value back when
 * the state is entered again without having been left. The saved value and the exit flag are
 * static, so they outlast an animator's controller and are shared between animators, which the
 * cases check in turn.
 */
#include "game/components/AnimatorResetParameters.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/animation/Animator.h"

namespace Havlora {
namespace {

class AnimatorResetParametersTest : public ::testing::Test {
protected:
    AnimatorResetParametersTest() {
        // Statics carry over from test to test, so they are set here and again in the destructor.
        AnimatorResetParameters::SavedValue = false;
        AnimatorResetParameters::StateWasCorrectlyExit = true;
        auto made = std::make_shared<engine::AnimatorController>();
        made->parameters.push_back({"Open", engine::AnimatorParameterType::Bool});
        made->states.push_back(
            {"Held", std::nullopt, 1, {[] { return std::make_unique<AnimatorResetParameters>("Open"); }}});
        made->states.push_back({"Other"});
        controller = made;
    }
    ~AnimatorResetParametersTest() override {
        AnimatorResetParameters::SavedValue = false;
        AnimatorResetParameters::StateWasCorrectlyExit = true;
    }

    // An animator whose first step enters "Held" with the parameter at that value.
    engine::Animator& EnterHeld(const char* name, bool open) {
        auto& animator = engine.CreateObject(name).AddComponent<engine::Animator>(controller);
        // Set before the Tick, because the entry it causes reads the parameter.
        animator.SetBool("Open", open);
        engine.Tick(0.1f);
        return animator;
    }

    engine::Engine engine;
    std::shared_ptr<const engine::AnimatorController> controller;
};

TEST_F(AnimatorResetParametersTest, AnEntryAfterANormalExitRestoresNothing) {
    auto& animator = EnterHeld("Door", true);
    // Leaving Held sets the exit flag, so the next entry saves the false set below and restores
    // nothing.
    animator.Play("Other");
    animator.SetBool("Open", false);
    animator.Play("Held");
    EXPECT_FALSE(animator.GetBool("Open"));
    EXPECT_FALSE(AnimatorResetParameters::SavedValue);
    EXPECT_FALSE(AnimatorResetParameters::StateWasCorrectlyExit);
}

TEST_F(AnimatorResetParametersTest, AnEntryWithoutExitRestoresTheValueOfThePreviousEntry) {
    auto& animator = EnterHeld("Door", true);
    EXPECT_TRUE(AnimatorResetParameters::SavedValue);
    // A new controller enters its default state again without leaving the old one.
    animator.SetController(controller);
    animator.SetBool("Open", false);
    engine.Tick(0.1f);
    EXPECT_TRUE(animator.GetBool("Open"));
}

TEST_F(AnimatorResetParametersTest, TheSavedStateIsSharedByEveryAnimator) {
    EnterHeld("First", true);
    auto& second = EnterHeld("Second", false);
    // First is still in Held, so the flag says no exit happened, and the true saved for First
    // overrides Second's false.
    EXPECT_TRUE(second.GetBool("Open"));
}

} // namespace
} // namespace Havlora
