/*
 * Runs a login screen where a phone number is sent a code and the two together log in. SendSMS and
 * Login both call AllowRequests(false) before they ask the backend; OnSMSCodeSent opens the
 * requests again, and HandleLoginSuccess ends the wait and completes the onboarding. Backend
 * events are heard only between OnEnable and OnDisable, while the send button stays connected from
 * Start to OnDestroy. The phone number travels through controllerState, read in Start and recorded
 * in GoToSignupFlow. Template builds the screen and fills the handles these methods lock.
 */
#include "app/onboarding/SMSLoginController.h"

#include "app/onboarding/ErrorFeedback.h"
#include "app/onboarding/LaunchActionByClickedColor.h"
#include "app/onboarding/OnboardingControllerState.h"
#include "app/onboarding/OnboardingScreenAnalytics.h"
#include "app/onboarding/PhoneAndValidationCodeChecker.h"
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

namespace {

void Shake(const engine::ComponentHandle<ErrorFeedback>& feedback) {
    if (const auto shaking = feedback.lock()) {
        shaking->PlayError();
    }
}

} // namespace

void SMSLoginController::Start() {
    AbstractLoginController::Start();
    if (const auto button = SmsSendButton.lock()) {
        sendClick_ = button->onClick.Connect([this] { SendSMS(); });
    }
    // A number already kept in controllerState is shown again, so it need not be typed twice.
    if (const auto field = PhoneNumberField.lock()) {
        field->SetText(controllerState->PhoneNumber);
    }
}

void SMSLoginController::OnEnable() {
    AbstractLoginController::OnEnable();
    // Connected on enabling and reset in OnDisable, so a disabled screen does not react to a login
    // or a sent code.
    if (backendConnectionEvents) {
        connected_ = backendConnectionEvents->OnConnectedWithSMS().Connect([this] { HandleLoginSuccess(); });
        codeSent_ = backendConnectionEvents->OnSMSCodeSent().Connect([this] { OnSMSCodeSent(); });
    }
}

void SMSLoginController::OnDisable() {
    AbstractLoginController::OnDisable();
    connected_.Reset();
    codeSent_.Reset();
}

void SMSLoginController::OnDestroy() {
    AbstractLoginController::OnDestroy();
    sendClick_.Reset();
}

void SMSLoginController::SendSMS() {
    const auto checker = PhoneAndValidationCodeController.lock();
    // A missing checker counts as a wrong number: the field shakes and no request goes out.
    if (!checker || !checker->IsValidPhoneNumber()) {
        Shake(FeedBackPhoneNumber);
        return;
    }
    // Closed before the call, so that if the answer came during it, the reopening in OnSMSCodeSent
    // would still be the last word.
    AllowRequests(false);
    backendServices->RequestSMSCode(PhoneNumber());
}

void SMSLoginController::OnSMSCodeSent() {
    AllowRequests(true);
}

void SMSLoginController::Login() {
    // The number is tested twice so that an empty number and a wrong code shake on the same press:
    // this test only shakes, and the one after the code's test stops the request when the code
    // alone was right.
    if (PhoneNumber().empty()) {
        Shake(FeedBackPhoneNumber);
    }
    if (!PhoneAndValidationCodeChecker::IsValidValidationCode(ValidationCode())) {
        Shake(FeedBackValidationCode);
        return;
    }
    if (PhoneNumber().empty()) {
        return;
    }
    AllowRequests(false);
    backendServices->LoginWithSMSCode(PhoneNumber(), ValidationCode());
}

void SMSLoginController::HandleLoginSuccess() {
    StopWaitingForBackend();
    HandleEvent(OnboardingEvents::CompleteOnboarding);
}

void SMSLoginController::GoToSignupFlow() {
    // Recorded before the base class leaves for the sign-up flow, because the number is read from
    // this screen's own field.
    controllerState->RecordPhoneNumber(PhoneNumber());
    AbstractLoginController::GoToSignupFlow();
}

std::string SMSLoginController::PhoneNumber() const {
    return PhoneAndValidationCodeChecker::TextOf(PhoneNumberField);
}

std::string SMSLoginController::ValidationCode() const {
    return PhoneAndValidationCodeChecker::TextOf(ValidationCodeField);
}

engine::Prefab SMSLoginController::Template() {
    return [](engine::SceneObject& parent) -> engine::SceneObject& {
        using Area = ScreenKit::Area;
        auto& screen = ScreenKit::ScreenRoot(parent, "SMSLoginScreen");
        ScreenKit::Stretch(ScreenKit::Image(screen, "Background", ScreenKit::Paper, {}).Object());
        ScreenKit::Label(screen, "Title", "onboarding_login_title", Area{90, 220, 900, 200},
                         ScreenKit::TitleSize);

        auto& fields = ScreenKit::Group(screen, "Fields",
                                        Area{90, 480, 900, PhoneAndValidationCodeChecker::entriesHeight});
        auto& fieldsGroup = fields.AddComponent<engine::CanvasGroup>();
        auto& checker = PhoneAndValidationCodeChecker::BuildEntries(screen, fields);

        // ActionButton gives the button and its loader this same area, y 1300 to 1450, which
        // leaves the sign-up link at 1560 clear of both.
        const Area actionArea{140, 1300, 800, 150};
        const auto [login, loader] = ScreenKit::ActionButton(screen, "loginButton", "onboarding_login_button",
                                                             "loginLoader", actionArea);

        // The sign-up link: the colour under the tap decides.
        const auto [link, signUp] = ScreenKit::Link(screen, "SignUpText", "onboarding_login_signup_link",
                                                    "signUpButton", ScreenKit::Area{140, 1560, 800, 120});

        auto& popup = ScreenKit::ChoicePopupOn(screen, "errorPopup");

        // The handles are filled from here on and have to be set before Start, which locks the
        // send button and the phone field once and skips whichever is missing.
        auto& controller = screen.AddComponent<SMSLoginController>();
        checker.HandTo(controller);
        controller.loginButton = login.WeakFromThis<engine::Button>();
        controller.loginLoader = loader.Handle();
        controller.signUpButton = signUp.WeakFromThis<engine::Button>();
        controller.FieldsToDisableDuringRequests = {fieldsGroup.WeakFromThis<engine::CanvasGroup>()};
        controller.clickTextByColor = link.WeakFromThis<LaunchActionByClickedColor>();
        controller.errorPopup = popup.WeakFromThis<TovixCore::ChoicePopup>();
        screen.AddComponent<OnboardingScreenAnalytics>();
        return screen;
    };
}

} // namespace TovixApp
