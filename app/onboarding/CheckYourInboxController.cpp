/*
 * Drives a waiting screen from two signals: a click asks for another login link, and a connection
 * made through such a link ends the onboarding. Template builds the widgets and hands their
 * handles to the controller, Inject brings in the services, and Awake connects the signals to
 * RequestNewTovixLink and OnConnectedFromMagicLink. The address is read from the shared onboarding
 * state, so it has to be recorded there before this screen asks for a link. Widgets are reached
 * through weak handles locked at each use, so a missing one skips just its own step.
 */
#include "app/onboarding/CheckYourInboxController.h"

#include <stdexcept>
#include <utility>

#include "app/onboarding/OnboardingControllerState.h"
#include "app/onboarding/OnboardingScreenAnalytics.h"
#include "app/onboarding/ScreenKit.h"
#include "bridge/backend/IBackendConnectionEvents.h"
#include "bridge/backend/IBackendService.h"
#include "engine/container/Container.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace TovixApp {

void CheckYourInboxController::InjectBindings(std::shared_ptr<Havlora::IBackendService> backend,
                                              std::shared_ptr<OnboardingControllerState> state,
                                              std::shared_ptr<Havlora::IBackendConnectionEvents> events) {
    // All three are tested before the first assignment, so a refused call leaves the earlier
    // bindings as they were.
    if (!backend || !state || !events) {
        throw std::invalid_argument(
            "the check-your-inbox screen needs the backend, its events and the onboarding state");
    }
    backendServices_ = std::move(backend);
    controllerState_ = std::move(state);
    backendConnectionEvents_ = std::move(events);
}

void CheckYourInboxController::Inject(const engine::Container& container) {
    OnboardingScreenController::Inject(container);
    using Own = void (CheckYourInboxController::*)(std::shared_ptr<Havlora::IBackendService>,
                                                   std::shared_ptr<OnboardingControllerState>,
                                                   std::shared_ptr<Havlora::IBackendConnectionEvents>);
    container.Invoke(*this, static_cast<Own>(&CheckYourInboxController::InjectBindings));
}

void CheckYourInboxController::Awake() {
    if (const auto message = emailSentMessage.lock()) {
        message->alpha = 0;
    }
    // Injection has to come before Awake: without the events object here, the screen is never
    // connected to the login signal.
    if (backendConnectionEvents_) {
        connected_ = backendConnectionEvents_->OnConnectedFromMagicLink().Connect(
            [this] { OnConnectedFromMagicLink(); });
    }
    if (const auto button = requestNewTovixLinkButton.lock()) {
        requestClick_ = button->onClick.Connect([this] { RequestNewTovixLink(); });
        button->Object().SetActive(true);
    }
    if (const auto loading = loadingText.lock()) {
        loading->SetActive(false);
    }
}

void CheckYourInboxController::OnDestroy() {
    // Both handlers capture this, so the subscriptions are dropped when the component is
    // destroyed.
    connected_.Reset();
    requestClick_.Reset();
}

void CheckYourInboxController::RequestNewTovixLink() {
    eventOccured_.Raise(OnboardingAnalyticsEvent::OutsideAction_SendLoginCodeAgain);
    backendServices_->RequestMagicLink(controllerState_->Email);
    if (const auto message = emailSentMessage.lock()) {
        // Shown as soon as the request call returns, without waiting for a result from the
        // backend. It stays visible through later requests.
        message->alpha = 1;
    }
}

void CheckYourInboxController::OnConnectedFromMagicLink() {
    // A link opened twice can raise the signal twice; the flag is set before the routine starts,
    // so a second signal cannot start another exit.
    if (leaving_) {
        return;
    }
    leaving_ = true;
    if (const auto button = requestNewTovixLinkButton.lock()) {
        button->Object().SetActive(false);
    }
    if (const auto loading = loadingText.lock()) {
        loading->SetActive(true);
    }
    StartRoutine(GoToNextStep());
}

engine::Routine CheckYourInboxController::GoToNextStep() {
    // The wait leaves a frame between swapping the button for the loading text and the event that
    // ends the onboarding.
    co_await engine::NextFrame();
    HandleEvent(OnboardingEvents::CompleteOnboarding);
}

engine::Prefab CheckYourInboxController::Template() {
    return [](engine::SceneObject& parent) -> engine::SceneObject& {
        using Area = ScreenKit::Area;
        auto& screen = ScreenKit::ScreenRoot(parent, "CheckInboxScreen");
        ScreenKit::Stretch(ScreenKit::Image(screen, "Background", ScreenKit::Paper, {}).Object());
        ScreenKit::Label(screen, "Title", "onboarding_inbox_title", Area{90, 220, 900, 200},
                         ScreenKit::TitleSize);
        ScreenKit::Label(screen, "Explanation", "onboarding_inbox_explanation", Area{90, 460, 900, 300});

        auto& sent = ScreenKit::Label(screen, "emailSentMessage", "onboarding_inbox_sent_again",
                                      Area{90, 1100, 900, 120});
        // The group gives the label the alpha that Awake sets to 0 and RequestNewTovixLink to 1.
        auto& sentGroup = sent.Object().AddComponent<engine::CanvasGroup>();
        auto& request = ScreenKit::Button(screen, "requestNewTovixLinkButton", "onboarding_inbox_send_again",
                                          Area{140, 1400, 800, 150});
        // Takes the same area as the request button, which works because the controller shows one
        // and hides the other.
        auto& loading =
            ScreenKit::Label(screen, "loadingText", "onboarding_inbox_logging_in", Area{140, 1400, 800, 150});

        auto& controller = screen.AddComponent<CheckYourInboxController>();
        controller.emailSentMessage = sentGroup.WeakFromThis<engine::CanvasGroup>();
        controller.requestNewTovixLinkButton = request.WeakFromThis<engine::Button>();
        controller.loadingText = loading.Object().Handle();
        screen.AddComponent<OnboardingScreenAnalytics>();
        return screen;
    };
}

} // namespace TovixApp
