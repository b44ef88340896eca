#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/container/IInjectable.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"

namespace Havlora {
class IBackendConnectionEvents;
}

namespace TovixApp {

// Back to the onboarding scene after a logout or an account deletion.
class OnboardingLoader : public engine::Component, public engine::IInjectable {
public:
    // The injection id of the onboarding scene's name.
    static constexpr const char* onboardingSceneId = "OnboardingScene";

    void Inject(const engine::Container& container) override;
    void InjectBindings(std::shared_ptr<Havlora::IBackendConnectionEvents> backendEvents,
                        std::string onboardingSceneName);

    const std::string& OnboardingSceneName() const { return onboardingSceneName_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void LoadOnboarding();

    std::shared_ptr<Havlora::IBackendConnectionEvents> backendEvents_;
    std::string onboardingSceneName_;
    std::vector<engine::Subscription> subscriptions_;
};

} // namespace TovixApp
