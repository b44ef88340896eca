#pragma once

#include "app/onboarding/OnboardingScreenController.h"
#include "core/analytics/IAnalyticsEventEmitter.h"
#include "core/analytics/OnboardingAnalyticsEvent.h"
#include "engine/Forward.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Prefab.h"

namespace TovixApp {

class YearInputField;

// The parental age check: an adult birth year leads to the child's profile, anything else to
// the multiplication gate.
class AgeCheckController : public OnboardingScreenController,
                           public TovixCore::IAnalyticsEventEmitter<OnboardingAnalyticsEvent> {
public:
    static constexpr int MinimumAdultAge = 18;
    static constexpr int MaximumAge = 99;

    AgeCheckController() : OnboardingScreenController(OnboardingScreens::AgeCheck) {}

    // The screen with the year entry, its keyboard and the validate button.
    static engine::Prefab Template();

    engine::Sink<OnboardingAnalyticsEvent> EventOccured() override {
        return engine::Sink<OnboardingAnalyticsEvent>(eventOccured_);
    }

    void GoToNextScreen();
    // The current local year (the engine's wall clock) less the typed year, from 18 to 99.
    bool AgeInRange() const;

    engine::ComponentHandle<YearInputField> BirthYearInput;
    engine::ComponentHandle<engine::Button> ValidateAndGoToNextScreen;

protected:
    void Start() override;

private:
    engine::Event<OnboardingAnalyticsEvent> eventOccured_;
    engine::Subscription validate_;
};

} // namespace TovixApp
