/*
 * Runs the part of a login that does not depend on how the user logs in: the button wiring, the
 * switch between ready and waiting, and the reaction to failures. Injection supplies the backend
 * objects, Start connects the buttons and makes the screen ready, and OnEnable and OnDisable begin
 * and end the listening for connection failures. A reported failure and an expired time limit both
 * arrive in OnError, which makes the screen ready before it shows a popup. The popup and the
 * sign-up link get their callback from the same helper, which raises an analytics event and then
 * leaves for the welcome screen.
 */
#include "app/onboarding/AbstractLoginController.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "app/onboarding/LaunchActionByClickedColor.h"
#include "app/onboarding/OnboardingControllerState.h"
#include "bridge/backend/IBackendConnectionEvents.h"
#include "bridge/backend/IBackendService.h"
#include "core/logging/MobileDebugView.h"
#include "engine/container/Container.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace TovixApp {

using Havlora::ConnectionErrorID;
using Havlora::MobileDebugView;

void AbstractLoginController::InjectBindings(std::shared_ptr<Havlora::IBackendService> backend,
                                             std::shared_ptr<OnboardingControllerState> state,
                                             std::shared_ptr<Havlora::IBackendConnectionEvents> events) {
    // Checked before the first assignment, so a throw leaves the earlier bindings untouched.
    if (!backend || !state || !events) {
        throw std::invalid_argument("a login screen needs the backend, its events and the onboarding state");
    }
    backendServices = std::move(backend);
    controllerState = std::move(state);
    backendConnectionEvents = std::move(events);
}

void AbstractLoginController::Inject(const engine::Container& container) {
    OnboardingScreenControllerWithPopup::Inject(container);
    using Own = void (AbstractLoginController::*)(std::shared_ptr<Havlora::IBackendService>,
                                                  std::shared_ptr<OnboardingControllerState>,
                                                  std::shared_ptr<Havlora::IBackendConnectionEvents>);
    // The cast names the exact parameter types, so a further InjectBindings overload in this class
    // would not make the call ambiguous.
    container.Invoke(*this, static_cast<Own>(&AbstractLoginController::InjectBindings));
}

void AbstractLoginController::Start() {
    if (const auto button = loginButton.lock()) {
        loginClick_ = button->onClick.Connect([this] { Login(); });
    }
    if (const auto button = signUpButton.lock()) {
        signUpClick_ = button->onClick.Connect([this] { Signup(); });
    }
    AllowRequests(true);
}

void AbstractLoginController::OnEnable() {
    if (!backendConnectionEvents) {
        return; // not injected: made outside the onboarding's container
    }
    failure_ = backendConnectionEvents->OnConnectionFailure().Connect(
        [this](ConnectionErrorID code) { OnError(code); });
}

void AbstractLoginController::OnDisable() {
    failure_.Reset();
}

void AbstractLoginController::OnDestroy() {
    // The click handlers and the timeout callback hold a bare this, so they are ended here before
    // the object goes.
    loginClick_.Reset();
    signUpClick_.Reset();
    timeLimit_.Stop();
}

void AbstractLoginController::OnError(ConnectionErrorID code) {
    MobileDebugView::LogError("Login failure: " + std::string(Havlora::ToString(code)));
    // Comes before the popup: it stops the time limit, so an answered request cannot time out
    // later and open a second popup.
    AllowRequests(true);
    // These two codes carry their own analytics for opening, closing and going on to sign-up.
    // Other codes, UnknownError from the time limit among them, pass only the sign-up callback.
    if (code == ConnectionErrorID::NoAccountRegistered || code == ConnectionErrorID::AccountIsNotValid) {
        InvokeAnalyticsEvent(OnboardingAnalyticsEvent::PopupEngagement_OpenNonexistentUserId);
        ShowErrorPopup(
            code,
            SendEventAndGoToSignup(
                OnboardingAnalyticsEvent::ScreenEngagement_GoToGetStartedAfterInvalidUserId),
            [this] { InvokeAnalyticsEvent(OnboardingAnalyticsEvent::PopupDisengagement_CloseInvalidUserId); },
            true);
    } else {
        ShowErrorPopup(code, SendEventAndGoToSignup(
                                 OnboardingAnalyticsEvent::ScreenEngagement_GoToGetStartedBeforeLogingIn));
    }
}

void AbstractLoginController::GoToSignupFlow() {
    HandleEvent(OnboardingEvents::GoBackToWelcome);
}

void AbstractLoginController::AllowRequests(bool allow) {
    for (const auto& handle : FieldsToDisableDuringRequests) {
        if (const auto group = handle.lock()) {
            group->interactable = allow;
            group->alpha = allow ? 1.0f : 0.5f;
        }
    }
    // The button and the loader swap places, so login cannot be pressed again while a request
    // waits.
    if (const auto button = loginButton.lock()) {
        button->Object().SetActive(allow);
    }
    if (const auto loader = loginLoader.lock()) {
        loader->SetActive(!allow);
    }
    if (allow) {
        timeLimit_.Stop();
    } else {
        // The timeout goes through OnError and so back to AllowRequests(true), the same path as a
        // reported failure. A second call with false restarts the limit from zero.
        timeLimit_.Start(*this, [this] {
            MobileDebugView::LogError("Login: no answer from the backend in time");
            OnError(ConnectionErrorID::UnknownError);
        });
    }
}

std::function<void()> AbstractLoginController::SendEventAndGoToSignup(OnboardingAnalyticsEvent code) {
    // Holds a bare this, so it must not run after the controller is gone; Signup guards its copy
    // with a weak pointer.
    return [this, code] {
        InvokeAnalyticsEvent(code);
        GoToSignupFlow();
    };
}

void AbstractLoginController::Signup() {
    const auto link = clickTextByColor.lock();
    if (!link) {
        return;
    }
    // The check ends after this frame; the screen may be gone by then.
    link->ClickAction([weak = WeakFromThis<AbstractLoginController>(),
                       go = SendEventAndGoToSignup(
                           OnboardingAnalyticsEvent::ScreenEngagement_GoToGetStartedBeforeLogingIn)] {
        if (const auto self = weak.lock(); self && !self->IsDestroyed()) {
            go();
        }
    });
}

} // namespace TovixApp
