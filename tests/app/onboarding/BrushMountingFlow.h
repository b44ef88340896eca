/*
 * Builds a small navigation graph for tests of the mounting screens, so that they need not walk
 * through the earlier onboarding steps. The instructions lead to the check, and the check leads
 * either back to the instructions or to the exit. MakeFlow() wraps the graph in a state machine
 * and sends the first event.
 */
#pragma once

#include <memory>

#include "app/onboarding/OnboardingEvents.h"
#include "core/navigation/AbstractNavigationStateGraph.h"
#include "core/navigation/NavigationGraphBuilder.h"

namespace brush_mounting_test {

// The mounting screens' part of the flow: the instructions, the check, and the exit.
class BrushMountingFlow : public TovixCore::AbstractNavigationStateGraph<TovixApp::OnboardingScreens,
                                                                         TovixApp::OnboardingEvents> {
public:
    BrushMountingFlow() {
        using TovixApp::OnboardingEvents;
        using TovixApp::OnboardingScreens;
        TovixCore::NavigationGraphBuilder<OnboardingScreens, OnboardingEvents> builder;
        // Both events after the second BrushValidation belong to that screen; an event goes with
        // the latest FromScreen before it.
        builder.FromScreen(OnboardingScreens::None)
            .When(OnboardingEvents::InitializeEvent)
            .GoTo(OnboardingScreens::BrushMountingAnimation)
            .Then()
            .FromScreen(OnboardingScreens::BrushMountingAnimation)
            .When(OnboardingEvents::GoToMountingValidation)
            .GoTo(OnboardingScreens::BrushValidation)
            .Then()
            .FromScreen(OnboardingScreens::BrushValidation)
            .When(OnboardingEvents::GoToBrushMountingAnimation)
            .GoTo(OnboardingScreens::BrushMountingAnimation)
            .When(OnboardingEvents::CompleteOnboarding)
            .GoTo(OnboardingScreens::Exit)
            .Then();
        ValidNavigation = builder.Build();
        SetDefaultScreen(OnboardingScreens::None);
        // Reaching this screen is what makes the machine report OnExit, which tests use to count
        // completions.
        SetExitScreen(OnboardingScreens::Exit);
    }
};

inline std::shared_ptr<TovixApp::OnboardingStateMachine> MakeFlow() {
    auto machine = std::make_shared<TovixApp::OnboardingStateMachine>(std::make_shared<BrushMountingFlow>());
    // Moves the machine off None, so callers receive it already on BrushMountingAnimation and can
    // send GoToMountingValidation at once.
    machine->HandleEvent(TovixApp::OnboardingEvents::InitializeEvent);
    return machine;
}

} // namespace brush_mounting_test
