/*
 * Lists the template of each onboarding screen that has one, made by the class that controls the
 * screen. OnboardingScreensPrefabs::AppScreens takes the list as its rows, and the lookup there
 * stops at the first match, so a second row for the same screen would never be used.
 */
#include "app/onboarding/AgeCheckController.h"
#include "app/onboarding/BrushMountingAnimationController.h"
#include "app/onboarding/BrushMountingValidationController.h"
#include "app/onboarding/CalculationCheckPresenter.h"
#include "app/onboarding/CheckYourInboxController.h"
#include "app/onboarding/EmailAccountCreationController.h"
#include "app/onboarding/EmailLoginController.h"
#include "app/onboarding/OnboardingScreensPrefabs.h"
#include "app/onboarding/ProfileCreationController.h"
#include "app/onboarding/SMSAccountCreationController.h"
#include "app/onboarding/SMSLoginController.h"
#include "app/onboarding/WelcomeController.h"

namespace TovixApp {

// One row per screen with a template; a screen without a row shows nothing.
std::vector<OnboardingScreensPrefabs::ScreenEnumToPrefab> OnboardingScreenTemplates() {
    // The order of the rows is free, as each screen appears once. AccountCreation and Login are
    // the email variants, beside SMS screens with rows of their own; the state graph chooses
    // between them by the China condition. None and Exit have no row. Each call asks the classes
    // for their templates again.
    return {
        {OnboardingScreens::Welcome, WelcomeController::Template()},
        {OnboardingScreens::AgeCheck, AgeCheckController::Template()},
        {OnboardingScreens::CalculationCheck, CalculationCheckPresenter::Template()},
        {OnboardingScreens::ProfileCreation, ProfileCreationController::Template()},
        {OnboardingScreens::AccountCreation, EmailAccountCreationController::Template()},
        {OnboardingScreens::SMSAccountCreation, SMSAccountCreationController::Template()},
        {OnboardingScreens::Login, EmailLoginController::Template()},
        {OnboardingScreens::SMSLogin, SMSLoginController::Template()},
        {OnboardingScreens::CheckInbox, CheckYourInboxController::Template()},
        {OnboardingScreens::BrushMountingAnimation, BrushMountingAnimationController::Template()},
        {OnboardingScreens::BrushValidation, BrushMountingValidationController::Template()},
    };
}

} // namespace TovixApp
