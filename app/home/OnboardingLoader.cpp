/*
 * Sends the user to the onboarding scene after a logout or an account deletion, while the
 * component is enabled. Injection supplies both the event source and the scene name, and
 * subscribes at once if the component is already active.
 */
#include "app/home/OnboardingLoader.h"

#include <utility>

#include "bridge/backend/IBackendConnectionEvents.h"
#include "core/scenes/SceneUtils.h"
#include "engine/container/Container.h"

namespace TovixApp {

void OnboardingLoader::Inject(const engine::Container& container) {
    InjectBindings(container.Resolve<Havlora::IBackendConnectionEvents>(),
                   *container.Resolve<std::string>(onboardingSceneId));
}

void OnboardingLoader::InjectBindings(std::shared_ptr<Havlora::IBackendConnectionEvents> backendEvents,
                                      std::string onboardingSceneName) {
    backendEvents_ = std::move(backendEvents);
    onboardingSceneName_ = std::move(onboardingSceneName);
    if (IsActiveAndEnabled()) {
        OnEnable();
    }
}

void OnboardingLoader::OnEnable() {
    // OnEnable can run twice, by enabling and from InjectBindings. Without this clear, the list
    // would hold two pairs of subscriptions and one logout would launch the scene twice.
    subscriptions_.clear();
    if (backendEvents_ == nullptr) {
        return;
    }
    subscriptions_.push_back(
        backendEvents_->OnAccountDeleted().Connect(*this, &OnboardingLoader::LoadOnboarding));
    subscriptions_.push_back(backendEvents_->OnLogout().Connect(*this, &OnboardingLoader::LoadOnboarding));
}

void OnboardingLoader::OnDisable() {
    subscriptions_.clear();
}

void OnboardingLoader::LoadOnboarding() {
    // With no scene name there is nothing to launch, so the event is ignored.
    if (onboardingSceneName_.empty()) {
        return;
    }
    TovixCore::SceneUtils::LaunchScene(onboardingSceneName_, engine::LoadSceneMode::Single);
}

} // namespace TovixApp
