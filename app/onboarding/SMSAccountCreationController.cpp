#include "app/onboarding/SMSAccountCreationController.h"

#include <string>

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
#include "engine/ui/Toggle.h"

namespace TovixApp {

void SMSAccountCreationController::Init() {
    if (const auto button = SmsSendButton.lock()) {
        sendClick_ = button->onClick.Connect([this] { SendSMS(); });
    }
    if (const auto button = AccountCreationButton.lock()) {
        createClick_ = button->onClick.Connect([this] { RequestAccountCreation(); });
    }
    accountCreated_ =
        connectionEvents->OnAccountCreatedWithSMS().Connect([this] { HandleAccountCreationSuccess(); });
    codeSent_ = connectionEvents->OnSMSCodeSent().Connect([this] { HandleSMSCodeSent(); });
    if (const auto field = PhoneNumberField.lock()) {
        field->SetText(controllerState->PhoneNumber);
    }
}

void SMSAccountCreationController::Dispose() {
    accountCreated_.Reset();
    codeSent_.Reset();
    sendClick_.Reset();
    createClick_.Reset();
}

void SMSAccountCreationController::SaveFieldState() {
    controllerState->RecordPhoneNumber(PhoneNumber());
}

void SMSAccountCreationController::ReenableInteractability() {
    AllowValidationCodeRequest(true);
    AllowAccountCreationRequest(true);
}

void SMSAccountCreationController::AllowValidationCodeRequest(bool allow) {
    if (const auto button = AccountCreationButton.lock()) {
        button->interactable = allow;
    }
    if (const auto button = LoginButton.lock()) {
        button->interactable = allow;
    }
    SetFieldsAllowed(allow);
}

void SMSAccountCreationController::AllowAccountCreationRequest(bool allow) {
    if (const auto button = LoginButton.lock()) {
        button->interactable = allow;
    }
    if (const auto button = AccountCreationButton.lock()) {
        button->Object().SetActive(allow);
    }
    if (const auto loader = AccountCreationLoader.lock()) {
        loader->SetActive(!allow);
    }
    SetFieldsAllowed(allow);
}

void SMSAccountCreationController::SetFieldsAllowed(bool allow) {
    for (const auto& handle : FieldsToDisableDuringRequests) {
        if (const auto group = handle.lock()) {
            group->interactable = allow;
            group->alpha = allow ? 1.0f : 0.5f;
        }
    }
}

void SMSAccountCreationController::SendSMS() {
    const auto checker = PhoneAndValidationCodeController.lock();
    if (!checker || !checker->IsValidPhoneNumber()) {
        Shake(FeedBackPhoneNumber);
        return;
    }
    AllowValidationCodeRequest(false);
    StartWaitingForBackend();
    backendServices->RequestSMSCode(PhoneNumber());
}

void SMSAccountCreationController::HandleSMSCodeSent() {
    StopWaitingForBackend();
    AllowValidationCodeRequest(true);
}

void SMSAccountCreationController::RequestAccountCreation() {
    const bool phoneGiven = !PhoneNumber().empty();
    if (!phoneGiven) {
        Shake(FeedBackPhoneNumber);
    }
    const bool codeRight = PhoneAndValidationCodeChecker::IsValidValidationCode(ValidationCode());
    if (!codeRight) {
        Shake(FeedBackValidationCode);
    }
    const bool termsAccepted = IsOn(ToggleTerm);
    if (!termsAccepted) {
        Shake(FeedBackTerm);
    }
    if (!IsOn(TogglePolicy)) {
        Shake(FeedBackPolicy);
        return;
    }
    if (!phoneGiven || !codeRight || !termsAccepted) {
        return;
    }
    AllowAccountCreationRequest(false);
    ImportLocalProfileDataToControllerState();
    StartWaitingForBackend();
    backendServices->CreateAccountWithSMS(controllerState->ProfileName, PhoneNumber(), ValidationCode(),
                                          controllerState->Age);
}

std::string SMSAccountCreationController::PhoneNumber() const {
    const auto field = PhoneNumberField.lock();
    return field ? field->Text() : std::string();
}

std::string SMSAccountCreationController::ValidationCode() const {
    const auto field = ValidationCodeField.lock();
    return field ? field->Text() : std::string();
}

engine::Prefab SMSAccountCreationController::Template() {
    return [](engine::SceneObject& parent) -> engine::SceneObject& {
        using Area = ScreenKit::Area;
        auto& screen = ScreenKit::ScreenRoot(parent, "SMSAccountCreationScreen");
        ScreenKit::Stretch(ScreenKit::Image(screen, "Background", ScreenKit::Paper, {}).Object());
        ScreenKit::Label(screen, "Title", "onboarding_account_title", Area{90, 160, 900, 180},
                         ScreenKit::TitleSize);

        constexpr float entries = PhoneAndValidationCodeChecker::entriesHeight;
        auto& fields = ScreenKit::Group(screen, "Fields", Area{90, 380, 900, entries + 300});
        auto& fieldsGroup = fields.AddComponent<engine::CanvasGroup>();
        auto& checker = PhoneAndValidationCodeChecker::BuildEntries(screen, fields);
        auto& terms = ScreenKit::Toggle(fields, "ToggleTerm", "onboarding_accept_terms",
                                        Area{0, entries + 40, 900, 110});
        auto& termsShake = terms.Object().AddComponent<ErrorFeedback>();
        auto& policy = ScreenKit::Toggle(fields, "TogglePolicy", "onboarding_accept_policy",
                                         Area{0, entries + 180, 900, 110});
        auto& policyShake = policy.Object().AddComponent<ErrorFeedback>();

        const Area actionArea{140, 1360, 800, 150};
        auto& create =
            ScreenKit::Button(screen, "AccountCreationButton", "onboarding_create_account", actionArea);
        auto& loader =
            ScreenKit::Label(screen, "AccountCreationLoader", "onboarding_please_wait", actionArea);
        loader.Object().SetActive(false);

        // The login link: the colour under the tap decides.
        const auto [link, login] = ScreenKit::Link(screen, "LoginText", "onboarding_account_login_link",
                                                   "LoginButton", ScreenKit::Area{140, 1600, 800, 120});

        auto& popup = ScreenKit::ChoicePopupOn(screen, "errorPopup");

        auto& controller = screen.AddComponent<SMSAccountCreationController>();
        controller.PhoneAndValidationCodeController = checker.WeakFromThis<PhoneAndValidationCodeChecker>();
        controller.SmsSendButton = checker.SmsSendButton;
        controller.PhoneNumberField = checker.PhoneNumberField;
        controller.ValidationCodeField = checker.ValidationCodeField;
        controller.FeedBackPhoneNumber = checker.FeedBackPhoneNumber;
        controller.FeedBackValidationCode = checker.FeedBackValidationCode;
        controller.clickTextByColor = link.WeakFromThis<LaunchActionByClickedColor>();
        controller.ToggleTerm = terms.WeakFromThis<engine::Toggle>();
        controller.TogglePolicy = policy.WeakFromThis<engine::Toggle>();
        controller.FeedBackTerm = termsShake.WeakFromThis<ErrorFeedback>();
        controller.FeedBackPolicy = policyShake.WeakFromThis<ErrorFeedback>();
        controller.LoginButton = login.WeakFromThis<engine::Button>();
        controller.AccountCreationButton = create.WeakFromThis<engine::Button>();
        controller.AccountCreationLoader = loader.Object().Handle();
        controller.FieldsToDisableDuringRequests = {fieldsGroup.WeakFromThis<engine::CanvasGroup>()};
        controller.errorPopup = popup.WeakFromThis<TovixCore::ChoicePopup>();
        screen.AddComponent<OnboardingScreenAnalytics>();
        return screen;
    };
}

} // namespace TovixApp
