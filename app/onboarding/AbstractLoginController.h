#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/onboarding/BackendAnswerTimeLimit.h"
#include "app/onboarding/OnboardingScreenControllerWithPopup.h"
#include "bridge/backend/ConnectionErrorID.h"
#include "core/analytics/IAnalyticsEventEmitter.h"
#include "core/analytics/OnboardingAnalyticsEvent.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"

namespace engine {
class Button;
class CanvasGroup;
} // namespace engine

namespace Havlora {
class IBackendConnectionEvents;
class IBackendService;
} // namespace Havlora

namespace TovixApp {

class LaunchActionByClickedColor;
class OnboardingControllerState;

// What the e-mail and SMS login screens share: the login and sign-up buttons, the error popup
// with its way back to sign-up, and the waiting state. A request waits at most
// BackendAnswerTimeLimit for its answer; then the screen is ready again and shows the
// UnknownError popup.
class AbstractLoginController : public OnboardingScreenControllerWithPopup,
                                public TovixCore::IAnalyticsEventEmitter<OnboardingAnalyticsEvent> {
public:
    using OnboardingScreenControllerWithPopup::OnboardingScreenControllerWithPopup;

    // Set by the screen's template; clickTextByColor may be absent.
    engine::ComponentHandle<engine::Button> loginButton;
    engine::ObjectHandle loginLoader;
    engine::ComponentHandle<engine::Button> signUpButton;
    std::vector<engine::ComponentHandle<engine::CanvasGroup>> FieldsToDisableDuringRequests;
    engine::ComponentHandle<LaunchActionByClickedColor> clickTextByColor;

    // The backend connector, through its request operations. Null arguments are misuse.
    void InjectBindings(std::shared_ptr<Havlora::IBackendService> backendServices,
                        std::shared_ptr<OnboardingControllerState> controllerState,
                        std::shared_ptr<Havlora::IBackendConnectionEvents> backendConnectionEvents);
    // The bases' bindings, then these.
    void Inject(const engine::Container& container) override;

    engine::Sink<OnboardingAnalyticsEvent> EventOccured() override {
        return engine::Sink<OnboardingAnalyticsEvent>(eventOccured_);
    }

    // The login button's press.
    virtual void Login() = 0;
    // Every failure the backend reports while the screen is enabled.
    virtual void OnError(Havlora::ConnectionErrorID code);
    // Back to the welcome screen, where sign-up starts.
    virtual void GoToSignupFlow();
    // Ready (true) or waiting for the backend (false); waiting starts the time limit.
    virtual void AllowRequests(bool allow);

    std::function<void()> SendEventAndGoToSignup(OnboardingAnalyticsEvent code);
    void InvokeAnalyticsEvent(OnboardingAnalyticsEvent code) { eventOccured_.Raise(code); }
    // The sign-up link's tap: to sign-up only where the link's letters are drawn.
    void Signup();

    bool IsWaitingForBackend() const { return timeLimit_.IsRunning(); }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // An answer that ends the wait without making the screen ready (the screen is left).
    void StopWaitingForBackend() { timeLimit_.Stop(); }

    std::shared_ptr<Havlora::IBackendService> backendServices;
    std::shared_ptr<OnboardingControllerState> controllerState;
    std::shared_ptr<Havlora::IBackendConnectionEvents> backendConnectionEvents;

private:
    engine::Event<OnboardingAnalyticsEvent> eventOccured_;
    engine::Subscription failure_;
    engine::Subscription loginClick_;
    engine::Subscription signUpClick_;
    BackendAnswerTimeLimit timeLimit_;
};

} // namespace TovixApp
