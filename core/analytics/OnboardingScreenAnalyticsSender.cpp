/*
 * Forwards each code raised by one emitter to the analytics service as the category, action, label
 * and value the map holds for it. InjectBindings must run before Initialize, which connects
 * LogEvent to the emitter and throws without one. The connected callback captures this, so the
 * subscription must not outlive the sender.
 */
#include "core/analytics/OnboardingScreenAnalyticsSender.h"

#include <stdexcept>

#include "core/analytics/IAnalyticsService.h"
#include "core/analytics/OnboardingAnalyticsMaps.h"

namespace TovixApp {

void OnboardingScreenAnalyticsSender::InjectBindings(
    std::shared_ptr<Emitter> onBoardingAnalyticsEventEmitter,
    std::shared_ptr<OnboardingAnalyticsEventMap> analyticsOnboardingInteractionMap,
    std::shared_ptr<Havlora::Analytics::IAnalyticsService> analyticsService) {
    if (!onBoardingAnalyticsEventEmitter || !analyticsOnboardingInteractionMap || !analyticsService) {
        throw std::invalid_argument("the onboarding analytics sender needs an emitter, a map and a service");
    }
    emitter_ = std::move(onBoardingAnalyticsEventEmitter);
    map_ = std::move(analyticsOnboardingInteractionMap);
    analyticsService_ = std::move(analyticsService);
}

void OnboardingScreenAnalyticsSender::Initialize() {
    if (!emitter_) {
        throw std::logic_error("the onboarding analytics sender was not injected");
    }
    subscription_ =
        emitter_->EventOccured().Connect([this](OnboardingAnalyticsEvent code) { LogEvent(code); });
}

void OnboardingScreenAnalyticsSender::LogEvent(OnboardingAnalyticsEvent eventType) {
    Havlora::Analytics::AnalyticsEvent entry;
    if (!map_->TryGetValue(eventType, entry)) {
        return;
    }
    // The label goes out as it stands, even when empty.
    const std::string label = entry.Label.value_or(std::string());
    // The test is for presence, not for a non-zero number: an entry with value 0 still takes the
    // four-argument call, and one without a value takes the three-argument call.
    if (entry.Value) {
        analyticsService_->LogEvent(entry.Category, entry.Action, label, *entry.Value);
    } else {
        analyticsService_->LogEvent(entry.Category, entry.Action, label);
    }
}

} // namespace TovixApp
