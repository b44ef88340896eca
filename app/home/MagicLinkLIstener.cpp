/*
 * Reacts to a sign-in by magic link while the component is enabled. The event source comes by
 * injection, which may happen before or after enabling, so both paths lead to OnEnable.
 */
#include "app/home/MagicLinkLIstener.h"

#include <utility>

#include "app/startup/BackendConnectionInitializer.h"
#include "bridge/backend/IBackendConnectionEvents.h"
#include "engine/Engine.h"
#include "engine/container/Container.h"
#include "engine/scene/SceneObject.h"
#include "engine/settings/SettingsStore.h"

namespace TovixApp {

void MagicLinkLIstener::Inject(const engine::Container& container) {
    InjectBindings(container.Resolve<Havlora::IBackendConnectionEvents>());
}

void MagicLinkLIstener::InjectBindings(std::shared_ptr<Havlora::IBackendConnectionEvents> backendEvents) {
    backendEvents_ = std::move(backendEvents);
    // If the component was enabled before injection, OnEnable found no source and did nothing, so
    // it is run again here.
    if (IsActiveAndEnabled()) {
        OnEnable();
    }
}

void MagicLinkLIstener::OnEnable() {
    if (backendEvents_ != nullptr) {
        connected_ = backendEvents_->OnConnectedFromMagicLink().Connect(
            *this, &MagicLinkLIstener::OnConnectedFromMagicLink);
    }
}

void MagicLinkLIstener::OnDisable() {
    connected_.Reset();
}

void MagicLinkLIstener::OnConnectedFromMagicLink() {
    // Stored before the screen is looked up, so the logout mark is cleared even when no loading
    // screen is set.
    GetEngine().Settings().SetInt(BackendConnectionInitializer::logoutKey, 0);
    if (const auto screen = loadingScreen.lock()) {
        screen->SetActive(true);
    }
}

} // namespace TovixApp
