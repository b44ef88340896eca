#pragma once

#include "app/onboarding/OnboardingScreenController.h"
#include "core/analytics/IAnalyticsEventEmitter.h"
#include "core/analytics/OnboardingAnalyticsEvent.h"
#include "engine/Forward.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Prefab.h"

namespace TovixApp {

// Shows how to mount the toothbrush on its add-on; its Next button leads to the mounting check.
class BrushMountingAnimationController : public OnboardingScreenController,
                                         public TovixCore::IAnalyticsEventEmitter<OnboardingAnalyticsEvent> {
public:
    BrushMountingAnimationController()
        : OnboardingScreenController(OnboardingScreens::BrushMountingAnimation) {}

    // The screen: title, instructions, the mounting picture and "NextButton", with the sender of
    // its analytics codes.
    static engine::Prefab Template();

    engine::Sink<OnboardingAnalyticsEvent> EventOccured() override {
        return engine::Sink<OnboardingAnalyticsEvent>(eventOccured_);
    }

    void GoToBrushMountingValidation();

    engine::ComponentHandle<engine::Button> NextButton;

protected:
    void Awake() override;

private:
    engine::Event<OnboardingAnalyticsEvent> eventOccured_;
    engine::Subscription nextClick_;
};

} // namespace TovixApp
