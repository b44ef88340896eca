/*
 * When the animator leaves the state, reads the special reward flag from the per-game data and
 * passes it to UIEventOnRewards, which raises the matching event.
 */
#include "game/hud/OnWinScreenEvent.h"

#include "core/utils/GameObjectExtensions.h"
#include "engine/animation/Animator.h"
#include "game/hud/UIEventOnRewards.h"
#include "game/session/GameDataManager.h"

namespace Havlora {

void OnWinScreenEvent::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& /*state*/) {
    const GameDataManager* data = GameDataManager::Instance();
    // Missing per-game data counts as not collected, so the no-reward event is the one raised.
    const bool collected = data != nullptr && data->IsSpecialRewardCollected;
    TovixCore::GameObjectExtensions::DoWithComponent<UIEventOnRewards>(
        animator, [collected](UIEventOnRewards& rewards) { rewards.UnlockReward(collected); });
}

} // namespace Havlora
