/*
 * At the game's end, shows or hides its own object by whether a mask was won, and without a mask
 * passes the special reward flag to UIEventOnRewards.
 */
#include "game/hud/UIFelicitationPannel.h"

#include "core/utils/GameObjectExtensions.h"
#include "engine/scene/SceneObject.h"
#include "game/hud/UIEventOnRewards.h"
#include "game/session/GameDataManager.h"

namespace Havlora {

void UIFelicitationPannel::OnGameEnd() {
    // Without the per-game data nothing was won.
    const GameDataManager* data = GameDataManager::Instance();
    const bool maskWon = data != nullptr && data->GetUnlockMask() != nullptr;
    Object().SetActive(maskWon);
    if (maskWon) {
        return;
    }
    // maskWon is also false when there is no per-game data, so the pointer has to be tested again.
    const bool collected = data != nullptr && data->IsSpecialRewardCollected;
    TovixCore::GameObjectExtensions::DoWithComponent<UIEventOnRewards>(
        *this, [collected](UIEventOnRewards& rewards) { rewards.UnlockReward(collected); });
}

} // namespace Havlora
