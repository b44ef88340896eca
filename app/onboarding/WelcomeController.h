#pragma once

#include "app/onboarding/OnboardingScreenController.h"
#include "core/analytics/IAnalyticsEventEmitter.h"
#include "core/analytics/OnboardingAnalyticsEvent.h"
#include "engine/Forward.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Prefab.h"

namespace TovixApp {

class LaunchActionByClickedColor;

// The first screen: get started (on to the parental age check) or log in with an account.
class WelcomeController : public OnboardingScreenController,
                          public TovixCore::IAnalyticsEventEmitter<OnboardingAnalyticsEvent> {
public:
    WelcomeController() : OnboardingScreenController(OnboardingScreens::Welcome) {}

    // The screen with its buttons, its login link and its analytics sender.
    static engine::Prefab Template();

    engine::Sink<OnboardingAnalyticsEvent> EventOccured() override {
        return engine::Sink<OnboardingAnalyticsEvent>(eventOccured_);
    }

    void GetStarted();
    // Logs in only when the tap lies on the link's letters.
    void clickLoginHandler();
    void Login();

    engine::ComponentHandle<engine::Button> getStartedButton;
    engine::ComponentHandle<engine::Button> loginButton;
    // On this object or below it; none: the login button does nothing.
    engine::ComponentHandle<LaunchActionByClickedColor> clickTextByColor;

protected:
    void Awake() override;

private:
    engine::Event<OnboardingAnalyticsEvent> eventOccured_;
    engine::Subscription getStartedClick_;
    engine::Subscription loginClick_;
};

} // namespace TovixApp
