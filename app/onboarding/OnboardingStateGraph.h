#pragma once

#include <memory>

#include "app/onboarding/OnboardingEvents.h"
#include "app/onboarding/OnboardingNavigationConditions.h"
#include "core/navigation/AbstractNavigationStateGraph.h"
#include "core/navigation/ScreenTransitionAnimation.h"

namespace TovixApp {

// The onboarding's one table: for the current screen and an event, the next screen, under which
// guard and with which animation. Built once, from None to Exit.
class OnboardingStateGraph
    : public TovixCore::AbstractNavigationStateGraph<OnboardingScreens, OnboardingEvents> {
public:
    // Null conditions are misuse.
    explicit OnboardingStateGraph(std::shared_ptr<const OnboardingNavigationConditions> conditions);

    // No animation on either side, the old screen on top: the first screen appears at once.
    static const std::shared_ptr<const TovixCore::ScreenTransitionAnimation>& PlainCut();
    // The old screen slides out over the new one.
    static const std::shared_ptr<const TovixCore::ScreenTransitionAnimation>& SlideOut();

    const std::shared_ptr<const OnboardingNavigationConditions> cond;

private:
    void CreateNavigation();
};

} // namespace TovixApp
