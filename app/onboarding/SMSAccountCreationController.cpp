/*
 * Runs account creation by phone number and SMS code. Init connects the buttons and the backend's
 * events, and Dispose drops those connections. Both requests follow one path: test the entries,
 * lock the controls, start waiting, then call the backend; the answer to a code request unlocks
 * the controls again. The typed number travels through controllerState, from which Init fills the
 * field and to which SaveFieldState writes it back. Template builds the screen and hands the
 * controller its weak handles.
 */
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

// Both connectionEvents and controllerState are used without a test, so they must be set
// beforehand. Missing buttons or a missing phone field are skipped.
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
    // Brings back the number that SaveFieldState recorded earlier.
    if (const auto field = PhoneNumberField.lock()) {
        field->SetText(controllerState->PhoneNumber);
    }
}

// The handlers capture this, so the connections are dropped here to keep later clicks and backend
// answers from reaching a disposed screen.
void SMSAccountCreationController::Dispose() {
    accountCreated_.Reset();
    codeSent_.Reset();
    sendClick_.Reset();
    createClick_.Reset();
}

void SMSAccountCreationController::SaveFieldState() {
    controllerState->RecordPhoneNumber(PhoneNumber());
}

// Both are needed to undo either request: the first makes the create button clickable again, the
// second shows it and hides its loader.
void SMSAccountCreationController::ReenableInteractability() {
    AllowValidationCodeRequest(true);
    AllowAccountCreationRequest(true);
}

// During a code request the create button stays visible but cannot be clicked.
void SMSAccountCreationController::AllowValidationCodeRequest(bool allow) {
    if (const auto button = AccountCreationButton.lock()) {
        button->interactable = allow;
    }
    if (const auto button = LoginButton.lock()) {
        button->interactable = allow;
    }
    SetFieldsAllowed(allow);
}

// The create button and its loader swap places: exactly one of them is active after this call when
// both exist.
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

// Blocked groups are also dimmed to half alpha. The send button is built inside the fields, so it
// belongs under the group that Template lists here.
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
    // A vanished checker is handled like an empty number: the phone entry shakes and nothing is
    // sent.
    if (!checker || !checker->IsValidPhoneNumber()) {
        Shake(FeedBackPhoneNumber);
        return;
    }
    // Locks before calling the backend, so that even an answer arriving during the call finds a
    // lock to lift; the other order could leave the screen locked.
    AllowValidationCodeRequest(false);
    StartWaitingForBackend();
    backendServices->RequestSMSCode(PhoneNumber());
}

void SMSAccountCreationController::HandleSMSCodeSent() {
    StopWaitingForBackend();
    AllowValidationCodeRequest(true);
}

// The tests run one after the other without an early exit, so a missing number, a five-character
// code and unaccepted terms all shake on the same click.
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
    // The last test can return at once, since the other three have already shaken what was wrong.
    if (!IsOn(TogglePolicy)) {
        Shake(FeedBackPolicy);
        return;
    }
    if (!phoneGiven || !codeRight || !termsAccepted) {
        return;
    }
    AllowAccountCreationRequest(false);
    // Has to come before the request, whose arguments read ProfileName and Age from
    // controllerState.
    ImportLocalProfileDataToControllerState();
    StartWaitingForBackend();
    backendServices->CreateAccountWithSMS(controllerState->ProfileName, PhoneNumber(), ValidationCode(),
                                          controllerState->Age);
}

// Read from the field on each call, so a request sends what is typed now and not the number last
// recorded.
std::string SMSAccountCreationController::PhoneNumber() const {
    return PhoneAndValidationCodeChecker::TextOf(PhoneNumberField);
}

std::string SMSAccountCreationController::ValidationCode() const {
    return PhoneAndValidationCodeChecker::TextOf(ValidationCodeField);
}

engine::Prefab SMSAccountCreationController::Template() {
    return [](engine::SceneObject& parent) -> engine::SceneObject& {
        using Area = ScreenKit::Area;
        auto& screen = ScreenKit::ScreenRoot(parent, "SMSAccountCreationScreen");
        ScreenKit::Stretch(ScreenKit::Image(screen, "Background", ScreenKit::Paper, {}).Object());
        ScreenKit::Label(screen, "Title", "onboarding_account_title", Area{90, 160, 900, 180},
                         ScreenKit::TitleSize);

        constexpr float entries = PhoneAndValidationCodeChecker::entriesHeight;
        // With 620 for the entries the group is 920 high and ends at 380 + 920 = 1300, 60 above
        // the action button at 1360. The extra 300 makes room for the shared controls placed from
        // entries + 40 = 660 downwards.
        auto& fields = ScreenKit::Group(screen, "Fields", Area{90, 380, 900, entries + 300});
        auto& fieldsGroup = fields.AddComponent<engine::CanvasGroup>();
        auto& checker = PhoneAndValidationCodeChecker::BuildEntries(screen, fields);

        const Area actionArea{140, 1360, 800, 150};
        const auto [create, loader] =
            ScreenKit::ActionButton(screen, "AccountCreationButton", "onboarding_create_account",
                                    "AccountCreationLoader", actionArea);

        const auto shared = BuildSharedControls(screen, fields, entries + 40, entries + 180, 1600);

        auto& controller = screen.AddComponent<SMSAccountCreationController>();
        // HandTo copies the checker's handles, so it has to follow BuildEntries, which fills them.
        checker.HandTo(controller);
        controller.TakeSharedControls(shared);
        controller.AccountCreationButton = create.WeakFromThis<engine::Button>();
        controller.AccountCreationLoader = loader.Handle();
        controller.FieldsToDisableDuringRequests = {fieldsGroup.WeakFromThis<engine::CanvasGroup>()};
        screen.AddComponent<OnboardingScreenAnalytics>();
        return screen;
    };
}

} // namespace TovixApp
