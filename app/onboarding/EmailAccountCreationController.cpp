/*
 * Checks a sign-up form and sends one account request, keeping the form locked while it is under
 * way. Init connects the button and the backend's success signal and refills the address from the
 * shared onboarding state; Dispose undoes the connections. A press runs CreateAccount, which tests
 * the entries, locks the form through AllowAccountCreationRequest, writes the address to the state
 * and calls the backend with values read from that state. ReenableInteractability unlocks the form
 * again.
 */
#include "app/onboarding/EmailAccountCreationController.h"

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
#include "engine/ui/Toggle.h"

namespace TovixApp {

void EmailAccountCreationController::Init() {
    accountCreated_ =
        connectionEvents->OnAccountCreated().Connect([this] { HandleAccountCreationSuccess(); });
    if (const auto button = AccountCreationButton.lock()) {
        createClick_ = button->onClick.Connect([this] { CreateAccount(); });
    }
    AllowAccountCreationRequest(true);
    if (const auto checker = EmailChecker.lock()) {
        if (const auto field = checker->EmailField.lock()) {
            // Puts back the address that SaveFieldState, CreateAccount or another screen recorded,
            // so it need not be typed again.
            field->SetText(controllerState->Email);
        }
    }
}

void EmailAccountCreationController::Dispose() {
    accountCreated_.Reset();
    createClick_.Reset();
}

void EmailAccountCreationController::SaveFieldState() {
    if (const auto checker = EmailChecker.lock()) {
        // Stored without a syntax test, so a half-typed address is kept too.
        controllerState->RecordEmail(checker->Email());
    }
}

void EmailAccountCreationController::CreateAccount() {
    const auto checker = EmailChecker.lock();
    // The address is tested before any return, so its shake plays together with those of the
    // agreements. Without a checker the address counts as refused.
    const bool emailAccepted = checker && checker->EmailSyntaxChecking();
    const bool termsAccepted = IsOn(ToggleTerm);
    if (!termsAccepted) {
        Shake(FeedBackTerm);
    }
    if (!IsOn(TogglePolicy)) {
        Shake(FeedBackPolicy);
        return;
    }
    // The refusal for the terms waits until here so that the policy is tested as well. With both
    // agreements off, both shake; with the terms alone off, the policy test passes and this line
    // ends the press.
    if (!emailAccepted || !termsAccepted) {
        return;
    }
    // Locking comes first, so the button is already hidden when the request goes out. The state is
    // filled before the backend call because name, address and age are all read from it.
    AllowAccountCreationRequest(false);
    controllerState->RecordEmail(checker->Email());
    ImportLocalProfileDataToControllerState();
    StartWaitingForBackend();
    backendServices->CreateAccount(controllerState->ProfileName, controllerState->Email,
                                   controllerState->Age);
}

// Button and loader are opposites: with false the loader shows, the create button disappears, the
// login button stops reacting, and the field groups drop to half opacity. With true each of these
// is reversed.
void EmailAccountCreationController::AllowAccountCreationRequest(bool allow) {
    if (const auto button = LoginButton.lock()) {
        button->interactable = allow;
    }
    if (const auto loader = AccountCreationLoader.lock()) {
        loader->SetActive(!allow);
    }
    if (const auto button = AccountCreationButton.lock()) {
        button->Object().SetActive(allow);
    }
    for (const auto& handle : FieldsToDisableDuringRequests) {
        if (const auto group = handle.lock()) {
            group->interactable = allow;
            group->alpha = allow ? 1.0f : 0.5f;
        }
    }
}

engine::Prefab EmailAccountCreationController::Template() {
    return [](engine::SceneObject& parent) -> engine::SceneObject& {
        using Area = ScreenKit::Area;
        auto& screen = ScreenKit::ScreenRoot(parent, "AccountCreationScreen");
        ScreenKit::Stretch(ScreenKit::Image(screen, "Background", ScreenKit::Paper, {}).Object());
        ScreenKit::Label(screen, "Title", "onboarding_account_title", Area{90, 220, 900, 200},
                         ScreenKit::TitleSize);

        auto& fields = ScreenKit::Group(screen, "Fields", Area{90, 500, 900, 560});
        auto& fieldsGroup = fields.AddComponent<engine::CanvasGroup>();
        auto& email =
            ScreenKit::Field(fields, "EmailField", "onboarding_email_placeholder", Area{0, 0, 900, 140});
        auto& emailShake = email.Object().AddComponent<ErrorFeedback>();

        const Area actionArea{140, 1240, 800, 150};
        const auto [create, loader] =
            ScreenKit::ActionButton(screen, "AccountCreationButton", "onboarding_create_account",
                                    "AccountCreationLoader", actionArea);

        const auto shared = BuildSharedControls(screen, fields, 230, 400, 1560);

        // The namespace is needed: inside this class the plain name EmailChecker means the handle
        // member, not the type.
        auto& checker = screen.AddComponent<TovixApp::EmailChecker>();
        checker.EmailField = email.WeakFromThis<engine::InputField>();
        checker.FeedbackEmail = emailShake.WeakFromThis<ErrorFeedback>();

        auto& controller = screen.AddComponent<EmailAccountCreationController>();
        controller.EmailChecker = checker.WeakFromThis<TovixApp::EmailChecker>();
        controller.TakeSharedControls(shared);
        controller.AccountCreationButton = create.WeakFromThis<engine::Button>();
        controller.AccountCreationLoader = loader.Handle();
        // One group on the parent of the e-mail field is enough to lock and dim that field during
        // a request.
        controller.FieldsToDisableDuringRequests = {fieldsGroup.WeakFromThis<engine::CanvasGroup>()};
        screen.AddComponent<OnboardingScreenAnalytics>();
        return screen;
    };
}

} // namespace TovixApp
