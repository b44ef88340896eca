/*
 * Runs a screen change as two nested routines. The outer one finds both animators, sets the
 * drawing order and then drives the inner one, which triggers and times the two animations one
 * after the other. Across the waits only weak handles to the screens and animators are kept, so a
 * change in progress does not keep a screen alive.
 */
#include "core/navigation/ScreenAnimator.h"

#include <stdexcept>

#include "engine/animation/Animator.h"
#include "engine/routine/SubRoutine.h"
#include "engine/scene/SceneObject.h"

namespace TovixCore {

namespace {

// A weak handle can be kept over a wait where a raw pointer could dangle; null gives an empty
// handle, whose lock fails later.
engine::ComponentHandle<engine::Animator> HandleOf(engine::Animator* animator) {
    return animator != nullptr ? animator->WeakFromThis<engine::Animator>()
                               : engine::ComponentHandle<engine::Animator>();
}

} // namespace

engine::Routine
ScreenAnimator::AnimateScreenCoroutine(engine::ObjectHandle exitingScreen, engine::ObjectHandle landingScreen,
                                       std::shared_ptr<const ScreenTransitionAnimation> animation) {
    if (!animation) {
        throw std::invalid_argument("a screen change needs its animation");
    }
    engine::ComponentHandle<engine::Animator> exitingAnimator;
    engine::ComponentHandle<engine::Animator> landingAnimator;
    {
        // These strong references end with the block, before the first wait.
        auto exiting = exitingScreen.lock();
        auto landing = landingScreen.lock();
        exitingAnimator = HandleOf(GetAnimatorFromScreen(exiting.get()));
        landingAnimator = HandleOf(GetAnimatorFromScreen(landing.get()));
        PositionScreens(exiting.get(), landing.get(), animation->ScreenPosition);
    }
    engine::Routine animations = StartAnimations(exitingAnimator, landingAnimator, animation);
    // The inner routine is stepped by hand: each pass runs it up to its next wait, which is then
    // waited for here.
    for (animations.Resume(); !animations.Done(); animations.Resume()) {
        co_await engine::WaitOf(animations);
    }
    co_await engine::NextFrame();
}

engine::Animator* ScreenAnimator::GetAnimatorFromScreen(const engine::SceneObject* screen) {
    return screen != nullptr ? screen->GetComponent<engine::Animator>() : nullptr;
}

void ScreenAnimator::PositionScreens(engine::SceneObject* exitingScreen, engine::SceneObject* landingScreen,
                                     ScreenPosition screenPosition) {
    // Any value other than ExitingOnTop picks the landing screen. If the picked screen is missing,
    // the order stays as it is; the other one is not moved instead.
    engine::SceneObject* onTop =
        screenPosition == ScreenPosition::ExitingOnTop ? exitingScreen : landingScreen;
    if (onTop != nullptr) {
        onTop->SetAsLastSibling();
    }
}

engine::Routine
ScreenAnimator::StartAnimations(engine::ComponentHandle<engine::Animator> exitingScreenAnimator,
                                engine::ComponentHandle<engine::Animator> landingScreenAnimator,
                                std::shared_ptr<const ScreenTransitionAnimation> animation) {
    if (!animation) {
        throw std::invalid_argument("a screen change needs its animation");
    }
    struct Part {
        engine::ComponentHandle<engine::Animator> animator;
        ScreenAnimationType type;
    };
    const Part exiting{exitingScreenAnimator, animation->ExitingAnimationType};
    const Part landing{landingScreenAnimator, animation->LandingAnimationType};
    // With LandingThenExiting, landing type In and exiting type None, the landing screen gets the
    // trigger "In", the length of its "ScreenSlideIn" clip passes, and only then does the exiting
    // screen get "None".
    const bool exitingFirst = animation->Order == AnimationOrder::ExitingThenLanding;
    for (const Part& part : {exitingFirst ? exiting : landing, exitingFirst ? landing : exiting}) {
        float length = 0;
        // Locked anew for each part, as the second screen may have gone during the first one's
        // wait.
        if (auto animator = part.animator.lock()) {
            animator->SetTrigger(ScreenTransitionAnimation::GetTriggerName(part.type));
            length = GetAnimationLength(animator.get(), part.type);
        }
        co_await engine::WaitForSeconds(length);
    }
    co_await engine::NextFrame();
}

float ScreenAnimator::GetAnimationLength(const engine::Animator* screenAnimator,
                                         ScreenAnimationType animationType) {
    if (screenAnimator == nullptr || screenAnimator->Controller() == nullptr) {
        return 0;
    }
    // Clips are matched by clip name, not by trigger name, so a renamed clip is not found and its
    // animation is given 0 seconds.
    const std::string name = ScreenTransitionAnimation::GetAnimationName(animationType);
    for (const engine::AnimationClip* clip : screenAnimator->Controller()->AnimationClips()) {
        if (clip->name == name) {
            return clip->length;
        }
    }
    return 0;
}

} // namespace TovixCore
