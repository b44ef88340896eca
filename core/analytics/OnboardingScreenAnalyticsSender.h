#pragma once

#include <memory>

#include "core/analytics/IAnalyticsEventEmitter.h"
#include "core/analytics/OnboardingAnalyticsEvent.h"
#include "engine/core/Subscription.h"

namespace Havlora::Analytics {
class IAnalyticsService;
}

namespace TovixApp {

class OnboardingAnalyticsEventMap;

// Sends the mapped event for every code one onboarding screen raises; codes without an entry
// send nothing.
class OnboardingScreenAnalyticsSender {
public:
    using Emitter = TovixCore::IAnalyticsEventEmitter<OnboardingAnalyticsEvent>;

    // Null arguments are misuse.
    void InjectBindings(std::shared_ptr<Emitter> onBoardingAnalyticsEventEmitter,
                        std::shared_ptr<OnboardingAnalyticsEventMap> analyticsOnboardingInteractionMap,
                        std::shared_ptr<Havlora::Analytics::IAnalyticsService> analyticsService);

    void Initialize();
    void Dispose() { subscription_.Reset(); }

    void LogEvent(OnboardingAnalyticsEvent eventType);

private:
    std::shared_ptr<Emitter> emitter_;
    std::shared_ptr<OnboardingAnalyticsEventMap> map_;
    std::shared_ptr<Havlora::Analytics::IAnalyticsService> analyticsService_;
    engine::Subscription subscription_;
};

} // namespace TovixApp
