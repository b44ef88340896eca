/*
 * Decides whether the shop button can be pressed and its badge shows, from the current profile's
 * progress. Injection and enabling may come in either order: each applies the state only when the
 * other has happened, so Refresh has its services whenever it runs. Refresh then fetches the
 * progress, asks IsShopAccessible once and applies the answer to both.
 */
#include "app/home/GameSelectionController.h"

#include <stdexcept>
#include <utility>

#include "bridge/backend/IProfilesProvider.h"
#include "engine/Engine.h"
#include "engine/container/Container.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/session/GameDataManager.h"
#include "game/session/TovixGameConfig.h"
#include "game/stores/IGameProgressStore.h"

namespace TovixApp {

GameSelectionController& GameSelectionController::Place(engine::SceneObject& object,
                                                        engine::Button& shopButton,
                                                        engine::SceneObject& shopBadge) {
    auto& controller = object.AddComponent<GameSelectionController>();
    controller.ShopButton = shopButton.WeakFromThis<engine::Button>();
    controller.ShopNotifications = shopBadge.Handle();
    // Comes after both handles are set, because on a shown object it refreshes at once.
    controller.Inject(object.GetEngine().Services());
    return controller;
}

void GameSelectionController::Inject(const engine::Container& container) {
    container.Invoke(*this, &GameSelectionController::InjectBindings);
}

void GameSelectionController::InjectBindings(std::shared_ptr<Havlora::IGameProgressStore> store,
                                             std::shared_ptr<const Havlora::IProfilesProvider> profiles) {
    // Checked before either member is set, so a refused call leaves the earlier services in place.
    if (!store || !profiles) {
        throw std::invalid_argument("GameSelectionController::InjectBindings: a service is missing");
    }
    gameProgressStore = std::move(store);
    profilesProvider = std::move(profiles);
    if (IsActiveAndEnabled()) {
        Refresh();
    }
}

std::int32_t GameSelectionController::MinDiamondsToDisplayTuto() const {
    // The menu scenes may run before any game made the per-game data: the asset holds the same.
    if (const auto* data = Havlora::GameDataManager::Instance()) {
        return data->GameConfig().MinDiamondsToDisplayTuto;
    }
    return Havlora::TovixGameConfig::Load(GetEngine().Assets()).MinDiamondsToDisplayTuto;
}

bool GameSelectionController::IsShopAccessible() const {
    // Any one is enough: with no diamonds left, a single unlocked mask still keeps the shop open.
    return progress.Diamonds >= MinDiamondsToDisplayTuto() || !progress.UnlockedMasks.empty() ||
           !progress.ShopUnlockedMasks.empty();
}

void GameSelectionController::OnEnable() {
    // Added to a shown object, it is enabled before it is injected: the injection applies then.
    if (gameProgressStore) {
        Refresh();
    }
}

void GameSelectionController::Refresh() {
    progress = gameProgressStore->Fetch(profilesProvider->CurrentProfile());
    const bool accessible = IsShopAccessible();
    // Button and badge are looked up separately, so one that is gone doesn't keep the other from
    // being set.
    if (auto button = ShopButton.lock()) {
        button->interactable = accessible;
    }
    if (auto badge = ShopNotifications.lock(); badge && !badge->IsDestroyed()) {
        badge->SetActive(accessible);
    }
}

} // namespace TovixApp
