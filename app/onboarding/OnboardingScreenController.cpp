/*
 * Filters a screen's events on their way to the state machine: one passes only when the machine
 * has been injected and this screen is its current one. Derived controllers can raise events
 * without checking first, as both refusals are logged rather than thrown.
 */
#include "app/onboarding/OnboardingScreenController.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "core/logging/MobileDebugView.h"
#include "engine/container/Container.h"

namespace TovixApp {

void OnboardingScreenController::InjectBindings(std::shared_ptr<OnboardingStateMachine> machine) {
    if (!machine) {
        throw std::invalid_argument("an onboarding screen needs the onboarding state machine");
    }
    stateMachine = std::move(machine);
}

void OnboardingScreenController::Inject(const engine::Container& container) {
    container.Invoke(*this, &OnboardingScreenController::InjectBindings);
}

bool OnboardingScreenController::IsCurrentScreen() const {
    // False before injection as well, when there is no machine to ask.
    return stateMachine && stateMachine->CurrentScreen() == screen_;
}

void OnboardingScreenController::HandleEvent(OnboardingEvents event) {
    const std::string eventName(OnboardingEventsNames.Name(event).value_or("?"));
    const std::string screenName(OnboardingScreensNames.Name(screen_).value_or("?"));
    if (!stateMachine) {
        Havlora::MobileDebugView::LogError("Onboarding event " + eventName + " of screen " + screenName +
                                           " dropped: the screen has no state machine");
        return;
    }
    // After GoToLogin takes the flow from Welcome to Login, a second GoToLogin from the fading
    // Welcome stops here; Login has no row for it.
    if (!IsCurrentScreen()) {
        Havlora::MobileDebugView::LogInfo("Onboarding event " + eventName + " of screen " + screenName +
                                          " ignored: the flow has left it");
        return;
    }
    stateMachine->HandleEvent(event);
}

} // namespace TovixApp
