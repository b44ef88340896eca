/*
 * Sets up the screen's analytics sender when the screen is injected and disposes it when the
 * component is destroyed.
 */
#include "app/onboarding/OnboardingScreenAnalytics.h"

#include "core/analytics/OnboardingAnalyticsMaps.h"
#include "engine/scene/SceneObject.h"

namespace TovixApp {

void OnboardingScreenAnalytics::Inject(const engine::Container& container) {
    // Clears what an earlier Inject installed before the installer's fields are replaced.
    installer_.Dispose();
    container_ = container;
    installer_.onboardingScreenController = Object().Handle();
    installer_.analyticsOnboardingInteractionMap = container.Resolve<OnboardingAnalyticsEventMap>();
    installer_.InstallBindings(container_);
}

void OnboardingScreenAnalytics::OnDestroy() {
    installer_.Dispose();
}

} // namespace TovixApp
