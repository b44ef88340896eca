#pragma once

#include <functional>
#include <memory>

#include "app/onboarding/BackendAnswerTimeLimit.h"
#include "app/onboarding/OnboardingScreenControllerWithPopup.h"
#include "app/onboarding/ScreenKit.h"
#include "bridge/backend/ConnectionErrorID.h"
#include "core/analytics/IAnalyticsEventEmitter.h"
#include "core/analytics/OnboardingAnalyticsEvent.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"

namespace engine {
class Button;
class Toggle;
} // namespace engine

namespace Havlora {
class IBackendConnectionEvents;
class IBackendService;
class IProfilesProvider;
class LocalBrushingTransfer;
class LocalProfileSaveUtils;
class ProgressDataMigration;
class TovixProfileFactory;
} // namespace Havlora

namespace TovixApp {

class ErrorFeedback;
class LaunchActionByClickedColor;
class OnboardingControllerState;

// What the e-mail and SMS account screens share: the two agreements, the login link, the error
// popups and the road after the account is made, which carries the offline child's progress,
// avatar colour and brushings over to the new profile and removes the offline profile.
//
// A request waits at most BackendAnswerTimeLimit for its answer; then the screen is ready again
// and shows the UnknownError popup.
class AbstractAccountCreationController : public OnboardingScreenControllerWithPopup,
                                          public TovixCore::IAnalyticsEventEmitter<OnboardingAnalyticsEvent> {
public:
    using OnboardingScreenControllerWithPopup::OnboardingScreenControllerWithPopup;

    // Set by the screen's template.
    engine::ComponentHandle<LaunchActionByClickedColor> clickTextByColor;
    engine::ComponentHandle<engine::Toggle> ToggleTerm;
    engine::ComponentHandle<engine::Toggle> TogglePolicy;
    engine::ComponentHandle<ErrorFeedback> FeedBackTerm;
    engine::ComponentHandle<ErrorFeedback> FeedBackPolicy;
    engine::ComponentHandle<engine::Button> LoginButton;

    // What both account templates build alike besides their entries: the two agreements (in
    // `fields`, at the tops given), the login link and the error popup.
    struct SharedControls {
        engine::Toggle& terms;
        ErrorFeedback& termsShake;
        engine::Toggle& policy;
        ErrorFeedback& policyShake;
        ScreenKit::TextLink login;
        TovixCore::ChoicePopup& popup;
    };
    static SharedControls BuildSharedControls(engine::SceneObject& screen, engine::SceneObject& fields,
                                              float termsTop, float policyTop, float linkTop);
    // Takes them, as the screen's template hands them over.
    void TakeSharedControls(const SharedControls& controls);

    // Null arguments are misuse.
    void InjectBindings(std::shared_ptr<Havlora::IBackendService> backendServices,
                        std::shared_ptr<Havlora::IBackendConnectionEvents> connectionEvents,
                        std::shared_ptr<Havlora::IProfilesProvider> profilesProvider,
                        std::shared_ptr<Havlora::TovixProfileFactory> tovixProfileFactory,
                        std::shared_ptr<OnboardingControllerState> controllerState,
                        std::shared_ptr<Havlora::ProgressDataMigration> dataMigration,
                        std::shared_ptr<Havlora::LocalProfileSaveUtils> localProfileSaveUtils,
                        std::shared_ptr<Havlora::LocalBrushingTransfer> localBrushingTransfer);
    // The bases' bindings, then these.
    void Inject(const engine::Container& container) override;

    engine::Sink<OnboardingAnalyticsEvent> EventOccured() override {
        return engine::Sink<OnboardingAnalyticsEvent>(eventOccured_);
    }

    // The variant's account-created event.
    void HandleAccountCreationSuccess();
    // Every failure the backend reports while the screen lives.
    void HandleAccountCreationFailure(Havlora::ConnectionErrorID errorID);
    void UpdateProgressWithLocalData();
    void RemoveLocalProfile();

    // The login link's tap: to login only where the link's letters are drawn.
    void LoginButtonHandler();
    void GoToLoginPage();
    std::function<void()> SendEventAndGoToLogin(OnboardingAnalyticsEvent code);

    // With an offline profile stored, its name and age are the ones the account is made with;
    // the colour stays the one chosen on profile creation.
    void ImportLocalProfileDataToControllerState();

    bool IsWaitingForBackend() const { return timeLimit_.IsRunning(); }

    // The variant's own start and end (its answer handlers and buttons), the screen made ready
    // after a failure, and the entries kept for the login screen.
    virtual void Init() = 0;
    virtual void Dispose() = 0;
    virtual void ReenableInteractability() = 0;
    virtual void SaveFieldState() = 0;

protected:
    // The variants call these as they send a request and as its answer arrives.
    void StartWaitingForBackend();
    void StopWaitingForBackend();
    void InvokeAnalyticsEvent(OnboardingAnalyticsEvent code) { eventOccured_.Raise(code); }
    // Shakes the element when there is one.
    static void Shake(const engine::ComponentHandle<ErrorFeedback>& feedback);
    static bool IsOn(const engine::ComponentHandle<engine::Toggle>& toggle);

    void Start() override;
    void OnDestroy() override;

    std::shared_ptr<Havlora::IBackendService> backendServices;
    std::shared_ptr<Havlora::IBackendConnectionEvents> connectionEvents;
    std::shared_ptr<Havlora::IProfilesProvider> profilesProvider;
    std::shared_ptr<Havlora::TovixProfileFactory> tovixProfileFactory;
    std::shared_ptr<OnboardingControllerState> controllerState;
    std::shared_ptr<Havlora::ProgressDataMigration> dataMigration;
    std::shared_ptr<Havlora::LocalProfileSaveUtils> localProfileSaveUtils;
    std::shared_ptr<Havlora::LocalBrushingTransfer> localBrushingTransfer;

private:
    engine::Event<OnboardingAnalyticsEvent> eventOccured_;
    engine::Subscription failure_;
    engine::Subscription loginClick_;
    BackendAnswerTimeLimit timeLimit_;
};

} // namespace TovixApp
