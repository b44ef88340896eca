#pragma once

#include <memory>

#include "app/onboarding/OnboardingScreenController.h"
#include "core/analytics/IAnalyticsEventEmitter.h"
#include "core/analytics/OnboardingAnalyticsEvent.h"
#include "engine/Forward.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Prefab.h"

namespace engine {
class Button;
class CanvasGroup;
} // namespace engine

namespace Havlora {
class IBackendConnectionEvents;
class IBackendService;
} // namespace Havlora

namespace TovixApp {

class OnboardingControllerState;

// The CheckInbox screen: waits until the e-mailed login link, opened on the device, has logged
// the app in, then ends the onboarding. A new link can be asked for meanwhile, as often as the
// parent likes. Failures are not its business: the request button stays available.
class CheckYourInboxController : public OnboardingScreenController,
                                 public TovixCore::IAnalyticsEventEmitter<OnboardingAnalyticsEvent> {
public:
    CheckYourInboxController() : OnboardingScreenController(OnboardingScreens::CheckInbox) {}

    // The screen's template: "emailSentMessage", "requestNewTovixLinkButton", "loadingText".
    static engine::Prefab Template();

    // Set by the screen's template.
    engine::ComponentHandle<engine::CanvasGroup> emailSentMessage;
    engine::ComponentHandle<engine::Button> requestNewTovixLinkButton;
    engine::ObjectHandle loadingText;

    // The backend connector, through its request operations. Null arguments are misuse.
    void InjectBindings(std::shared_ptr<Havlora::IBackendService> backendServices,
                        std::shared_ptr<OnboardingControllerState> controllerState,
                        std::shared_ptr<Havlora::IBackendConnectionEvents> backendConnectionEvents);
    void Inject(const engine::Container& container) override;

    engine::Sink<OnboardingAnalyticsEvent> EventOccured() override {
        return engine::Sink<OnboardingAnalyticsEvent>(eventOccured_);
    }

    // Leaves once, however often the link is opened.
    void OnConnectedFromMagicLink();
    void RequestNewTovixLink();
    // One frame, then the onboarding ends.
    engine::Routine GoToNextStep();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Havlora::IBackendService> backendServices_;
    std::shared_ptr<OnboardingControllerState> controllerState_;
    std::shared_ptr<Havlora::IBackendConnectionEvents> backendConnectionEvents_;
    engine::Event<OnboardingAnalyticsEvent> eventOccured_;
    engine::Subscription connected_;
    engine::Subscription requestClick_;
    bool leaving_ = false;
};

} // namespace TovixApp
