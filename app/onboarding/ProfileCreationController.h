#pragma once

#include <cstdint>
#include <memory>

#include "app/onboarding/OnboardingScreenController.h"
#include "core/analytics/IAnalyticsEventEmitter.h"
#include "core/analytics/OnboardingAnalyticsEvent.h"
#include "engine/Forward.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Prefab.h"

namespace engine {
class InputField;
}

namespace TovixApp {

class ErrorFeedback;
class GuardianColorSelector;
class OnboardingControllerState;

// The ProfileCreation screen: the child's first name, age and favourite colour. Nothing leaves
// the device here: a confirmed profile is kept in the onboarding's state for the account
// creation, which sends it.
class ProfileCreationController : public OnboardingScreenController,
                                  public TovixCore::IAnalyticsEventEmitter<OnboardingAnalyticsEvent> {
public:
    ProfileCreationController() : OnboardingScreenController(OnboardingScreens::ProfileCreation) {}

    using OnboardingScreenController::InjectBindings;
    void InjectBindings(std::shared_ptr<OnboardingControllerState> controllerState);
    void Inject(const engine::Container& container) override;

    // The confirm button. Both fields are checked, so both can shake at once; with both right the
    // profile is recorded (the name without the blanks around it) and the flow moves on. A screen
    // the flow has left records nothing.
    void ProfileCreationChecking();
    // True when the name is empty or only blanks, after shaking it.
    bool CheckNameField();
    // True when the age is no whole number from minAge to maxAge (blanks around it and a sign
    // allowed), after shaking it.
    bool CheckAge();

    engine::Sink<OnboardingAnalyticsEvent> EventOccured() override {
        return engine::Sink<OnboardingAnalyticsEvent>(eventOccured_);
    }

    // The screen: "NameField", "AgeField", the picker "GuardianColor" with one choice and one
    // arrow per favourite colour (each arrow named by its colour) over its "Guardian", and the
    // confirm "Button".
    static engine::Prefab Template();

    engine::ComponentHandle<GuardianColorSelector> GuardianColor;
    engine::ComponentHandle<engine::InputField> NameField;
    engine::ComponentHandle<engine::InputField> AgeField;
    engine::ComponentHandle<ErrorFeedback> NameFeedback;
    engine::ComponentHandle<ErrorFeedback> AgeFeedback;
    engine::ComponentHandle<engine::Button> Button;
    std::int32_t minAge = 1;
    std::int32_t maxAge = 107;

protected:
    void Start() override;

private:
    std::shared_ptr<OnboardingControllerState> controllerState;
    engine::Event<OnboardingAnalyticsEvent> eventOccured_;
    engine::Subscription confirm_;
};

} // namespace TovixApp
