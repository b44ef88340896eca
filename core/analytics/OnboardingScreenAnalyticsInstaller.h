#pragma once

#include <memory>

#include "engine/Forward.h"

namespace TovixApp {

class OnboardingAnalyticsEventMap;
class OnboardingScreenAnalyticsSender;

// On a screen template: gives the screen's controller (an analytics emitter on that object) its
// own sender, so each code goes out once, through the screen that raised it.
class OnboardingScreenAnalyticsInstaller {
public:
    engine::ObjectHandle onboardingScreenController; // the object carrying the controller
    std::shared_ptr<OnboardingAnalyticsEventMap> analyticsOnboardingInteractionMap;

    // IAnalyticsService comes from the enclosing container. The sender starts listening at once.
    void InstallBindings(engine::Container& container);

    // The screen container's tear-down.
    void Dispose();

private:
    std::shared_ptr<OnboardingScreenAnalyticsSender> sender_;
};

} // namespace TovixApp
