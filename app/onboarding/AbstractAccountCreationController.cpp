/*
 * Runs the part of account creation that does not depend on how the user signs up. Injection
 * supplies the services, Start connects the login button and the backend's failure event, and the
 * variant then adds its own handlers in Init. A sent request starts the time limit, and it ends in
 * HandleAccountCreationSuccess or HandleAccountCreationFailure, both of which stop the limit
 * first. Success moves the offline data to the new profile before going on, while failure shows a
 * popup and makes the screen usable again. Each way to the login screen goes through
 * GoToLoginPage, which saves the entries first.
 */
#include "app/onboarding/AbstractAccountCreationController.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "app/onboarding/ErrorFeedback.h"
#include "app/onboarding/LaunchActionByClickedColor.h"
#include "app/onboarding/OnboardingControllerState.h"
#include "bridge/backend/IBackendConnectionEvents.h"
#include "bridge/backend/IBackendService.h"
#include "bridge/backend/IProfilesProvider.h"
#include "core/logging/MobileDebugView.h"
#include "core/popups/ChoicePopup.h"
#include "engine/container/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/profiles/TovixProfileFactory.h"
#include "game/stores/LocalBrushingTransfer.h"
#include "game/stores/LocalProfileSaveUtils.h"
#include "game/stores/ProgressDataMigration.h"

namespace TovixApp {

using Havlora::ConnectionErrorID;
using Havlora::MobileDebugView;

void AbstractAccountCreationController::InjectBindings(
    std::shared_ptr<Havlora::IBackendService> backend,
    std::shared_ptr<Havlora::IBackendConnectionEvents> events,
    std::shared_ptr<Havlora::IProfilesProvider> profiles,
    std::shared_ptr<Havlora::TovixProfileFactory> factory, std::shared_ptr<OnboardingControllerState> state,
    std::shared_ptr<Havlora::ProgressDataMigration> migration,
    std::shared_ptr<Havlora::LocalProfileSaveUtils> localProfile,
    std::shared_ptr<Havlora::LocalBrushingTransfer> brushingTransfer) {
    // All arguments are checked before the first one is stored, so a rejected call leaves the
    // earlier bindings as they were.
    if (!backend || !events || !profiles || !factory || !state || !migration || !localProfile ||
        !brushingTransfer) {
        throw std::invalid_argument("an account creation screen needs all of its services");
    }
    backendServices = std::move(backend);
    connectionEvents = std::move(events);
    profilesProvider = std::move(profiles);
    tovixProfileFactory = std::move(factory);
    controllerState = std::move(state);
    dataMigration = std::move(migration);
    localProfileSaveUtils = std::move(localProfile);
    localBrushingTransfer = std::move(brushingTransfer);
}

void AbstractAccountCreationController::Inject(const engine::Container& container) {
    OnboardingScreenControllerWithPopup::Inject(container);
    using Own = void (AbstractAccountCreationController::*)(
        std::shared_ptr<Havlora::IBackendService>, std::shared_ptr<Havlora::IBackendConnectionEvents>,
        std::shared_ptr<Havlora::IProfilesProvider>, std::shared_ptr<Havlora::TovixProfileFactory>,
        std::shared_ptr<OnboardingControllerState>, std::shared_ptr<Havlora::ProgressDataMigration>,
        std::shared_ptr<Havlora::LocalProfileSaveUtils>, std::shared_ptr<Havlora::LocalBrushingTransfer>);
    // The type in the cast must match the parameter list of InjectBindings exactly. A service
    // added there has to be added to `Own` as well, or this does not compile.
    container.Invoke(*this, static_cast<Own>(&AbstractAccountCreationController::InjectBindings));
}

// Injection must have happened before this runs, because connectionEvents is used without a check.
// The login button may be missing. Init comes last, so the variant starts with the shared handlers
// already connected.
void AbstractAccountCreationController::Start() {
    if (const auto button = LoginButton.lock()) {
        loginClick_ = button->onClick.Connect([this] { LoginButtonHandler(); });
    }
    failure_ = connectionEvents->OnConnectionFailure().Connect(
        [this](ConnectionErrorID code) { HandleAccountCreationFailure(code); });
    Init();
}

// The handlers and the time limit's callback hold a plain `this`, so they are cut off before the
// variant takes its own parts down in Dispose.
void AbstractAccountCreationController::OnDestroy() {
    failure_.Reset();
    loginClick_.Reset();
    timeLimit_.Stop();
    Dispose();
}

// The order matters. The time limit stops first so that it cannot report a failure after the
// success, the offline data is carried over while the local profile still exists, and the Next
// event comes last because it moves the flow on from this screen.
void AbstractAccountCreationController::HandleAccountCreationSuccess() {
    StopWaitingForBackend();
    MobileDebugView::LogInfo("Account creation success.");
    InvokeAnalyticsEvent(OnboardingAnalyticsEvent::ScreenEngagement_GoToBrushMounting);
    UpdateProgressWithLocalData();
    RemoveLocalProfile();
    HandleEvent(OnboardingEvents::Next);
}

void AbstractAccountCreationController::UpdateProgressWithLocalData() {
    const auto profile = profilesProvider->CurrentProfile();
    if (profile == nullptr) {
        // Nothing to carry the offline progress to: it stays where it is for a later try.
        MobileDebugView::LogError("Account created without a current profile: the offline progress stays");
        return;
    }
    // The avatar takes the colour that the migration returns, not the one in controllerState
    // directly; the latter is only an input to the migration.
    const auto progress =
        dataMigration->MigrateLocalProgressOfLocalProfile(profile, controllerState->FavoriteColor);
    tovixProfileFactory->UpdateAvatar(*profile, progress.FavoriteColor.value_or(""));
    localBrushingTransfer->TransferBrushingsFromLocalProfile();
}

// Makes the same CurrentProfile test as UpdateProgressWithLocalData, so the offline profile is
// kept in the case where that method skipped the transfer. The two conditions have to stay alike,
// or offline progress could be deleted without having been copied.
void AbstractAccountCreationController::RemoveLocalProfile() {
    if (profilesProvider->CurrentProfile() == nullptr) {
        return; // its progress was not carried over
    }
    localProfileSaveUtils->RemoveLocalProfile();
}

// Reached both from the backend's failure event and from the time limit, which passes
// UnknownError.
void AbstractAccountCreationController::HandleAccountCreationFailure(ConnectionErrorID errorID) {
    StopWaitingForBackend();
    MobileDebugView::LogError("Account creation failure: " + std::string(Havlora::ToString(errorID)));
    // These two codes mean that the phone number or e-mail already has an account, so logging in
    // is the likely next step. Opening the popup, going on to login and closing it are each
    // reported with their own analytics event.
    if (errorID == ConnectionErrorID::SMSAccountAlreadyExists ||
        errorID == ConnectionErrorID::EmailAlreadyExists) {
        InvokeAnalyticsEvent(OnboardingAnalyticsEvent::PopupEngagement_OpenExistingUserId);
        ShowErrorPopup(
            errorID,
            SendEventAndGoToLogin(OnboardingAnalyticsEvent::ScreenEngagement_GoToSignupAfterExistingUserId),
            [this] {
                InvokeAnalyticsEvent(OnboardingAnalyticsEvent::PopupDisengagement_CloseExistingUserId);
            },
            true);
    } else {
        ShowErrorPopup(errorID, SendEventAndGoToLogin(
                                    OnboardingAnalyticsEvent::ScreenEngagement_GoToLoginBeforeSigningUp));
    }
    // Runs for every error code, so the user can correct the entries and try again.
    ReenableInteractability();
}

// The button covers the whole link text, so its click does not lead to login by itself. It asks
// the link to check the colour under the tap, and the action passed along runs only if that check
// succeeds.
void AbstractAccountCreationController::LoginButtonHandler() {
    const auto link = clickTextByColor.lock();
    if (!link) {
        return;
    }
    // The check ends after this frame; the screen may be gone by then.
    link->ClickAction(
        [weak = WeakFromThis<AbstractAccountCreationController>(),
         go = SendEventAndGoToLogin(OnboardingAnalyticsEvent::ScreenEngagement_GoToLoginBeforeSigningUp)] {
            // `go` holds a plain `this`, so it may run only while the screen exists. Both tests
            // are needed: a destroyed component can still be held in memory, in which case lock
            // succeeds.
            if (const auto self = weak.lock(); self && !self->IsDestroyed()) {
                go();
            }
        });
}

// The entries are saved before the event, since the event leads away from the screen that holds
// them.
void AbstractAccountCreationController::GoToLoginPage() {
    SaveFieldState();
    HandleEvent(OnboardingEvents::GoToLogin);
}

// The returned function captures `this` and does not check it. Whoever keeps it beyond the current
// call has to make sure that the screen is still there, as LoginButtonHandler does.
std::function<void()>
AbstractAccountCreationController::SendEventAndGoToLogin(OnboardingAnalyticsEvent code) {
    return [this, code] {
        InvokeAnalyticsEvent(code);
        GoToLoginPage();
    };
}

// Overwrites ProfileName and Age only when a profile was really loaded; otherwise controllerState
// keeps its values. The null check covers a profile that is reported as available but does not
// load.
void AbstractAccountCreationController::ImportLocalProfileDataToControllerState() {
    if (!localProfileSaveUtils->LocalProfileAvailable()) {
        return;
    }
    const auto local = localProfileSaveUtils->LoadLocalProfile();
    if (local == nullptr) {
        return;
    }
    MobileDebugView::LogInfo("Local profile " + local->Name() + " was found.");
    controllerState->ProfileName = local->Name();
    controllerState->Age = local->Age();
}

// Running out of time takes the same path as a reported failure, so the variant needs no separate
// handling for a silent backend.
void AbstractAccountCreationController::StartWaitingForBackend() {
    timeLimit_.Start(*this, [this] {
        MobileDebugView::LogError("Account creation: no answer from the backend in time");
        HandleAccountCreationFailure(ConnectionErrorID::UnknownError);
    });
}

// Also called from within the time limit's own callback, by way of HandleAccountCreationFailure,
// so Stop has to cope with being called there.
void AbstractAccountCreationController::StopWaitingForBackend() {
    timeLimit_.Stop();
}

AbstractAccountCreationController::SharedControls
AbstractAccountCreationController::BuildSharedControls(engine::SceneObject& screen,
                                                       engine::SceneObject& fields, float termsTop,
                                                       float policyTop, float linkTop) {
    using Area = ScreenKit::Area;
    auto& terms =
        ScreenKit::Toggle(fields, "ToggleTerm", "onboarding_accept_terms", Area{0, termsTop, 900, 110});
    // The feedback sits on the toggle's own object, so that Shake acts on the agreement that was
    // left open.
    auto& termsShake = terms.Object().AddComponent<ErrorFeedback>();
    auto& policy =
        ScreenKit::Toggle(fields, "TogglePolicy", "onboarding_accept_policy", Area{0, policyTop, 900, 110});
    auto& policyShake = policy.Object().AddComponent<ErrorFeedback>();
    // The login link: the colour under the tap decides.
    const auto login = ScreenKit::Link(screen, "LoginText", "onboarding_account_login_link", "LoginButton",
                                       Area{140, linkTop, 800, 120});
    auto& popup = ScreenKit::ChoicePopupOn(screen, "errorPopup");
    // The values follow the field order of SharedControls. Swapping the terms and policy entries
    // would still compile, because their types are the same, and would exchange the two
    // agreements.
    return {terms, termsShake, policy, policyShake, login, popup};
}

// The references are turned into weak handles here, so the controller does not keep the controls
// alive and each use has to lock its handle first.
void AbstractAccountCreationController::TakeSharedControls(const SharedControls& controls) {
    clickTextByColor = controls.login.link.WeakFromThis<LaunchActionByClickedColor>();
    ToggleTerm = controls.terms.WeakFromThis<engine::Toggle>();
    TogglePolicy = controls.policy.WeakFromThis<engine::Toggle>();
    FeedBackTerm = controls.termsShake.WeakFromThis<ErrorFeedback>();
    FeedBackPolicy = controls.policyShake.WeakFromThis<ErrorFeedback>();
    LoginButton = controls.login.button.WeakFromThis<engine::Button>();
    errorPopup = controls.popup.WeakFromThis<TovixCore::ChoicePopup>();
}

void AbstractAccountCreationController::Shake(const engine::ComponentHandle<ErrorFeedback>& feedback) {
    if (const auto shaking = feedback.lock()) {
        shaking->PlayError();
    }
}

// A missing toggle counts as off, so an agreement whose box is gone is not taken as accepted.
bool AbstractAccountCreationController::IsOn(const engine::ComponentHandle<engine::Toggle>& toggle) {
    const auto box = toggle.lock();
    return box && box->isOn;
}

} // namespace TovixApp
