/*
 * Builds a yes/no popup from a config, listens for its disappearance and starts it appearing. Each
 * entry of shown_ pairs the copy's handle with the subscription whose handler destroys that copy,
 * so entries stay until their object is gone.
 */
#include "core/popups/HavloraPopupManager.h"

#include <stdexcept>

#include "core/popups/HavloraPopup.h"
#include "core/popups/HavloraPopupYesNo.h"
#include "core/popups/HavloraPopupYesNoConfig.h"
#include "core/utils/GameObjectExtensions.h"
#include "engine/Engine.h"

namespace Havlora {

HavloraPopup* HavloraPopupManager::InstantiateYesNoPopup(const HavloraPopupYesNoConfig& config) {
    if (!config.popupTemplate) {
        throw std::invalid_argument("a yes/no popup config needs its template");
    }
    // Cleared at the next request and not in the handler below, where erasing the entry would take
    // away the subscription whose handler is still running.
    std::erase_if(shown_, [](const Shown& entry) {
        const auto popup = entry.popup.lock();
        return !popup || popup->IsDestroyed();
    });

    engine::SceneObject& copy = config.popupTemplate(Object());
    HavloraPopup* popup =
        TovixCore::GameObjectExtensions::DoWithComponent<HavloraPopup>(copy, [&config](HavloraPopup& found) {
            // A plain HavloraPopup is accepted too; the config's events and flags then go unused.
            if (auto* yesNo = dynamic_cast<HavloraPopupYesNo*>(&found)) {
                yesNo->Initialize(config.yesEvent, config.noEvent, config.autoKillYes, config.autoKillNo);
            }
        });
    if (popup == nullptr) {
        return nullptr;
    }
    // The disappearing may be announced twice (state exit and clip event); destroying twice is harmless.
    shown_.push_back({copy.Handle(), popup->OnDisappear().Connect([this, handle = copy.Handle()] {
                          if (const auto object = handle.lock()) {
                              DisablePopup(*object);
                          }
                      })});
    // Comes after the subscription, so no announcement can precede the listener.
    popup->Appear();
    return popup;
}

void HavloraPopupManager::DisablePopup(engine::SceneObject& popup) {
    GetEngine().Destroy(popup);
}

} // namespace Havlora
