/*
 * Defines the events that drive the onboarding's navigation, their text names, and the state
 * machine type that pairs them with OnboardingScreens. Code that sends events can depend on the
 * enum alone, while the table serves conversions between events and names.
 */
#pragma once

#include <cstdint>

#include "core/analytics/OnboardingScreens.h"
#include "core/navigation/NavigationStateMachine.h"
#include "core/utils/EnumNames.h"

namespace TovixApp {

// What the onboarding's screens ask of the flow; the flow's table says where each leads.
enum class OnboardingEvents : std::int32_t {
    // The numbers are written out, so moving a line leaves the values of the events as they are.
    InitializeEvent = 0,
    Next = 1,
    GoToAgeCheck = 2,
    GoToCalculationCheck = 3,
    GoToProfileCreation = 4,
    GoToBrushMountingAnimation = 5,
    GoToMountingValidation = 6,
    GoToLogin = 7,
    GoBackToWelcome = 8,
    GoToCheckInbox = 9,
    CompleteOnboarding = 10,
};

// Each event is paired with its own spelling; a new event needs a row here to have a name.
inline constexpr auto OnboardingEventsNames = TovixCore::MakeEnumNames<OnboardingEvents>(
    {{OnboardingEvents::InitializeEvent, "InitializeEvent"},
     {OnboardingEvents::Next, "Next"},
     {OnboardingEvents::GoToAgeCheck, "GoToAgeCheck"},
     {OnboardingEvents::GoToCalculationCheck, "GoToCalculationCheck"},
     {OnboardingEvents::GoToProfileCreation, "GoToProfileCreation"},
     {OnboardingEvents::GoToBrushMountingAnimation, "GoToBrushMountingAnimation"},
     {OnboardingEvents::GoToMountingValidation, "GoToMountingValidation"},
     {OnboardingEvents::GoToLogin, "GoToLogin"},
     {OnboardingEvents::GoBackToWelcome, "GoBackToWelcome"},
     {OnboardingEvents::GoToCheckInbox, "GoToCheckInbox"},
     {OnboardingEvents::CompleteOnboarding, "CompleteOnboarding"}},
    "onboarding event");

using OnboardingStateMachine = TovixCore::NavigationStateMachine<OnboardingScreens, OnboardingEvents>;

} // namespace TovixApp
