/*
 * Numbers the onboarding screens and pairs each number with its text, so code can pass screens
 * around as values and still print them.
 */
#pragma once

#include <cstdint>

#include "core/utils/EnumNames.h"

namespace TovixApp {

// The onboarding flow's screens.
enum class OnboardingScreens : std::int32_t {
    // The numbers are written out, so moving a line does not renumber a screen; a new screen needs
    // a number not yet taken.
    None = 0,
    Welcome = 1,
    AgeCheck = 2,
    CalculationCheck = 3,
    ProfileCreation = 4,
    AccountCreation = 5,
    SMSAccountCreation = 6,
    Login = 7,
    SMSLogin = 8,
    CheckInbox = 9,
    BrushMountingAnimation = 10,
    BrushValidation = 11,
    Exit = 12,
};

// Repeats the 13 screens by hand, from None to Exit. A screen added to the enumeration needs its
// row here as well.
inline constexpr auto OnboardingScreensNames = TovixCore::MakeEnumNames<OnboardingScreens>(
    {{OnboardingScreens::None, "None"},
     {OnboardingScreens::Welcome, "Welcome"},
     {OnboardingScreens::AgeCheck, "AgeCheck"},
     {OnboardingScreens::CalculationCheck, "CalculationCheck"},
     {OnboardingScreens::ProfileCreation, "ProfileCreation"},
     {OnboardingScreens::AccountCreation, "AccountCreation"},
     {OnboardingScreens::SMSAccountCreation, "SMSAccountCreation"},
     {OnboardingScreens::Login, "Login"},
     {OnboardingScreens::SMSLogin, "SMSLogin"},
     {OnboardingScreens::CheckInbox, "CheckInbox"},
     {OnboardingScreens::BrushMountingAnimation, "BrushMountingAnimation"},
     {OnboardingScreens::BrushValidation, "BrushValidation"},
     {OnboardingScreens::Exit, "Exit"}},
    "onboarding screen");

} // namespace TovixApp
