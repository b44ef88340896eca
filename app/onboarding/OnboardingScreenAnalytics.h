#pragma once

#include <memory>

#include "core/analytics/OnboardingScreenAnalyticsInstaller.h"
#include "engine/container/Container.h"
#include "engine/container/IInjectable.h"
#include "engine/scene/Component.h"

namespace TovixApp {

// On a screen whose controller raises analytics codes: when the screen is made, gives that
// controller its own sender over the scene's event map, and stops it with the screen.
class OnboardingScreenAnalytics : public engine::Component, public engine::IInjectable {
public:
    // Needs OnboardingAnalyticsEventMap and IAnalyticsService in the container, and an emitter on
    // this object.
    void Inject(const engine::Container& container) override;

protected:
    void OnDestroy() override;

private:
    engine::Container container_;
    OnboardingScreenAnalyticsInstaller installer_;
};

} // namespace TovixApp
