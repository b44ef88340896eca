/*
 * Takes an address, asks the backend to mail a login link to it, and moves on once the backend
 * reports the link as sent. Login tests and records the address and sends the request; the screen
 * changes later, in OnTovixLinkSent, when the signal connected in OnEnable arrives. The address
 * travels between screens in the shared onboarding state: Start reads it into the field, while
 * Login and GoToSignupFlow write it back. Each override of a base method also calls the base
 * version, except Login, which stands alone.
 */
#include "app/onboarding/EmailLoginController.h"

#include "app/onboarding/EmailChecker.h"
#include "app/onboarding/ErrorFeedback.h"
#include "app/onboarding/LaunchActionByClickedColor.h"
#include "app/onboarding/OnboardingControllerState.h"
#include "app/onboarding/OnboardingScreenAnalytics.h"
#include "app/onboarding/ScreenKit.h"
#include "bridge/backend/IBackendConnectionEvents.h"
#include "bridge/backend/IBackendService.h"
#include "core/popups/ChoicePopup.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace TovixApp {

void EmailLoginController::Start() {
    AbstractLoginController::Start();
    if (const auto checker = EmailChecking.lock()) {
        if (const auto field = checker->EmailField.lock()) {
            field->SetText(controllerState->Email);
        }
    }
}

void EmailLoginController::OnEnable() {
    AbstractLoginController::OnEnable();
    if (backendConnectionEvents) {
        // Connected just while the component is enabled, so a link reported as sent after
        // OnDisable does not move the flow from here.
        linkSent_ = backendConnectionEvents->OnMagicLinkSent().Connect([this] { OnTovixLinkSent(); });
    }
}

void EmailLoginController::OnDisable() {
    AbstractLoginController::OnDisable();
    linkSent_.Reset();
}

void EmailLoginController::Login() {
    const auto checker = EmailChecking.lock();
    // A missing checker is treated like a refused address: nothing is recorded or requested.
    if (!checker || !checker->EmailSyntaxChecking()) {
        if (const auto feedback = FeedBackLogin.lock()) {
            // The checker has already shaken the field itself; this second feedback shakes the
            // whole login area around it.
            feedback->PlayError();
        }
        return;
    }
    // Requests are blocked after the test has passed, so a refused address leaves the form ready
    // for another try.
    AllowRequests(false);
    controllerState->RecordEmail(checker->Email());
    backendServices->RequestMagicLink(checker->Email());
}

void EmailLoginController::OnTovixLinkSent() {
    // The wait is ended before the flow event, so it is not still running when the next screen is
    // asked for.
    StopWaitingForBackend();
    InvokeAnalyticsEvent(OnboardingAnalyticsEvent::ScreenEngagement_GoToCheckYourInbox);
    HandleEvent(OnboardingEvents::GoToCheckInbox);
}

void EmailLoginController::GoToSignupFlow() {
    if (const auto checker = EmailChecking.lock()) {
        // The address is recorded without a test and before the base method leaves the screen, so
        // the sign-up form can start with whatever was typed here.
        controllerState->RecordEmail(checker->Email());
    }
    AbstractLoginController::GoToSignupFlow();
}

engine::Prefab EmailLoginController::Template() {
    return [](engine::SceneObject& parent) -> engine::SceneObject& {
        using Area = ScreenKit::Area;
        auto& screen = ScreenKit::ScreenRoot(parent, "LoginScreen");
        ScreenKit::Stretch(ScreenKit::Image(screen, "Background", ScreenKit::Paper, {}).Object());
        ScreenKit::Label(screen, "Title", "onboarding_login_title", Area{90, 220, 900, 200},
                         ScreenKit::TitleSize);
        ScreenKit::Label(screen, "Explanation", "onboarding_login_explanation", Area{90, 440, 900, 200});

        // The login area: the entry and its button shake together when the address is refused.
        auto& area = ScreenKit::Group(screen, "LoginArea", Area{90, 700, 900, 560});
        // This feedback moves the area and the one below moves the field inside it. They sit on
        // separate objects, so each keeps its own rest position.
        auto& areaShake = area.AddComponent<ErrorFeedback>();
        auto& fields = ScreenKit::Group(area, "Fields", Area{0, 0, 900, 140});
        auto& fieldsGroup = fields.AddComponent<engine::CanvasGroup>();
        auto& email =
            ScreenKit::Field(fields, "EmailField", "onboarding_email_placeholder", Area{0, 0, 900, 140});
        auto& emailShake = email.Object().AddComponent<ErrorFeedback>();

        const Area actionArea{50, 400, 800, 150};
        const auto [login, loader] = ScreenKit::ActionButton(
            area, "loginButton", "onboarding_login_send_link", "loginLoader", actionArea);

        // The sign-up link: the colour under the tap decides.
        const auto [link, signUp] = ScreenKit::Link(screen, "SignUpText", "onboarding_login_signup_link",
                                                    "signUpButton", ScreenKit::Area{140, 1560, 800, 120});

        auto& popup = ScreenKit::ChoicePopupOn(screen, "errorPopup");

        auto& checker = screen.AddComponent<EmailChecker>();
        checker.EmailField = email.WeakFromThis<engine::InputField>();
        checker.FeedbackEmail = emailShake.WeakFromThis<ErrorFeedback>();

        auto& controller = screen.AddComponent<EmailLoginController>();
        controller.EmailChecking = checker.WeakFromThis<EmailChecker>();
        controller.FeedBackLogin = areaShake.WeakFromThis<ErrorFeedback>();
        controller.loginButton = login.WeakFromThis<engine::Button>();
        controller.loginLoader = loader.Handle();
        controller.signUpButton = signUp.WeakFromThis<engine::Button>();
        // The login button lies outside this group, directly in the login area, so the group's
        // settings reach the entry field but not the button.
        controller.FieldsToDisableDuringRequests = {fieldsGroup.WeakFromThis<engine::CanvasGroup>()};
        controller.clickTextByColor = link.WeakFromThis<LaunchActionByClickedColor>();
        controller.errorPopup = popup.WeakFromThis<TovixCore::ChoicePopup>();
        screen.AddComponent<OnboardingScreenAnalytics>();
        return screen;
    };
}

} // namespace TovixApp
