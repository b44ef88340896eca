/*
 * Wires one screen's analytics: it finds the emitter on the controller object, binds it and the
 * code map, has the container fill a new sender from those bindings, and starts the sender
 * listening. Dispose stops the listening and drops the installer's own reference; a second call
 * does nothing.
 */
#include "core/analytics/OnboardingScreenAnalyticsInstaller.h"

#include <stdexcept>

#include "core/analytics/IAnalyticsService.h"
#include "core/analytics/OnboardingAnalyticsMaps.h"
#include "core/analytics/OnboardingScreenAnalyticsSender.h"
#include "engine/container/Container.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace TovixApp {

void OnboardingScreenAnalyticsInstaller::InstallBindings(engine::Container& container) {
    using Emitter = OnboardingScreenAnalyticsSender::Emitter;
    auto object = onboardingScreenController.lock();
    if (!object || !analyticsOnboardingInteractionMap) {
        throw std::invalid_argument("the screen analytics installer needs its controller object and map");
    }
    auto* found = object->GetComponent<Emitter>();
    // The cast passes a null through, so the one check below covers both an object without an
    // emitter and an emitter that is not a component.
    auto* component = dynamic_cast<engine::Component*>(found);
    if (!component) {
        throw std::invalid_argument("the screen's controller raises no onboarding analytics codes");
    }
    // Shares the component's ownership, so the emitter cannot go while the sender listens.
    std::shared_ptr<Emitter> emitter(component->shared_from_this(), found);
    // Both binds must come before Invoke, which resolves the sender's arguments from this
    // container.
    container.Bind(analyticsOnboardingInteractionMap);
    container.Bind(emitter);
    sender_ = std::make_shared<OnboardingScreenAnalyticsSender>();
    container.Invoke(*sender_, &OnboardingScreenAnalyticsSender::InjectBindings);
    sender_->Initialize();
    container.Bind(sender_);
}

void OnboardingScreenAnalyticsInstaller::Dispose() {
    if (sender_) {
        sender_->Dispose();
        sender_.reset();
    }
}

} // namespace TovixApp
