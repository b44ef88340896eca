/*
 * Defines the numeric codes of onboarding analytics and a compile-time table pairing each code
 * with its text name. The onboarding event map resolves its asset keys through that table, by name
 * or by number, so a new code needs an entry in both places.
 */
#pragma once

#include <cstdint>

#include "core/utils/EnumNames.h"

namespace TovixApp {

// Analytics codes of the onboarding screens; the hundreds give the kind: 1 moving to a screen,
// 2 a popup opened, 3 a popup closed, 4 an action outside the screen flow.
enum class OnboardingAnalyticsEvent : std::int32_t {
    // Also what a value-initialised code holds; 0 falls outside the four kinds.
    Unknown = 0,
    // Dividing by 100 gives the kind: 101 / 100 is 1, a move to a screen. Assets may use these
    // numbers as keys, so renumbering a code would break or redirect their entries.
    ScreenEngagement_GoToAgeCheck = 101,
    ScreenEngagement_GoToLoginFromHome = 102,
    ScreenEngagement_GoToLoginBeforeSigningUp = 103,
    ScreenEngagement_GoToGetStartedAfterInvalidUserId = 104,
    // The spelling "LogingIn" is repeated in the name table, and an asset that uses the name must
    // match it; change all of them together or none.
    ScreenEngagement_GoToGetStartedBeforeLogingIn = 105,
    ScreenEngagement_GoToSignupAfterExistingUserId = 106,
    ScreenEngagement_GoToChildProfileCreation = 107,
    ScreenEngagement_GoToParentalZonePage = 108,
    ScreenEngagement_GoToBrushMounting = 109,
    ScreenEngagement_GoToCheckYourInbox = 110,
    ScreenEngagement_GoToBrushMountingCheck = 111,
    ScreenEngagement_GoToCalculationCheck = 112,
    // The last two digits run on from 03 to 07 across popups and the outside action, apart from
    // the screens' own 01 to 12. They do not identify a code without the hundreds: 103 is a screen
    // move, 203 an opened popup.
    PopupEngagement_OpenExistingUserId = 203,
    PopupEngagement_OpenNonexistentUserId = 204,
    // A closing code is not the opening one plus 100: the existing-user popup opens with 203 and
    // closes with 305.
    PopupDisengagement_CloseExistingUserId = 305,
    PopupDisengagement_CloseInvalidUserId = 306,
    OutsideAction_SendLoginCodeAgain = 407,
};

// Each name repeats its enumerator letter for letter. The strings are written by hand, so the
// compiler will not notice when a renamed enumerator leaves its old text here.
inline constexpr auto OnboardingAnalyticsEventNames = TovixCore::MakeEnumNames<OnboardingAnalyticsEvent>(
    {{OnboardingAnalyticsEvent::Unknown, "Unknown"},
     {OnboardingAnalyticsEvent::ScreenEngagement_GoToAgeCheck, "ScreenEngagement_GoToAgeCheck"},
     {OnboardingAnalyticsEvent::ScreenEngagement_GoToLoginFromHome, "ScreenEngagement_GoToLoginFromHome"},
     {OnboardingAnalyticsEvent::ScreenEngagement_GoToLoginBeforeSigningUp,
      "ScreenEngagement_GoToLoginBeforeSigningUp"},
     {OnboardingAnalyticsEvent::ScreenEngagement_GoToGetStartedAfterInvalidUserId,
      "ScreenEngagement_GoToGetStartedAfterInvalidUserId"},
     {OnboardingAnalyticsEvent::ScreenEngagement_GoToGetStartedBeforeLogingIn,
      "ScreenEngagement_GoToGetStartedBeforeLogingIn"},
     {OnboardingAnalyticsEvent::ScreenEngagement_GoToSignupAfterExistingUserId,
      "ScreenEngagement_GoToSignupAfterExistingUserId"},
     {OnboardingAnalyticsEvent::ScreenEngagement_GoToChildProfileCreation,
      "ScreenEngagement_GoToChildProfileCreation"},
     {OnboardingAnalyticsEvent::ScreenEngagement_GoToParentalZonePage,
      "ScreenEngagement_GoToParentalZonePage"},
     {OnboardingAnalyticsEvent::ScreenEngagement_GoToBrushMounting, "ScreenEngagement_GoToBrushMounting"},
     {OnboardingAnalyticsEvent::ScreenEngagement_GoToCheckYourInbox, "ScreenEngagement_GoToCheckYourInbox"},
     {OnboardingAnalyticsEvent::ScreenEngagement_GoToBrushMountingCheck,
      "ScreenEngagement_GoToBrushMountingCheck"},
     {OnboardingAnalyticsEvent::ScreenEngagement_GoToCalculationCheck,
      "ScreenEngagement_GoToCalculationCheck"},
     {OnboardingAnalyticsEvent::PopupEngagement_OpenExistingUserId, "PopupEngagement_OpenExistingUserId"},
     {OnboardingAnalyticsEvent::PopupEngagement_OpenNonexistentUserId,
      "PopupEngagement_OpenNonexistentUserId"},
     {OnboardingAnalyticsEvent::PopupDisengagement_CloseExistingUserId,
      "PopupDisengagement_CloseExistingUserId"},
     {OnboardingAnalyticsEvent::PopupDisengagement_CloseInvalidUserId,
      "PopupDisengagement_CloseInvalidUserId"},
     {OnboardingAnalyticsEvent::OutsideAction_SendLoginCodeAgain, "OutsideAction_SendLoginCodeAgain"}},
    "onboarding analytics event");

} // namespace TovixApp
