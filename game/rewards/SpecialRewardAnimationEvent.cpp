/*
 * Links the animator to the reward: leaving the state calls OnEndCollect on the SpecialReward
 * found through the animator, which then destroys the reward or starts its flight.
 */
#include "game/rewards/SpecialRewardAnimationEvent.h"

#include "core/utils/GameObjectExtensions.h"
#include "engine/animation/Animator.h"
#include "game/rewards/SpecialReward.h"

namespace Havlora {

void SpecialRewardAnimationEvent::OnStateExit(engine::Animator& animator,
                                              const engine::AnimatorStateInfo& /*state*/) {
    TovixCore::GameObjectExtensions::DoWithComponent<SpecialReward>(
        animator, [](SpecialReward& reward) { reward.OnEndCollect(); });
}

} // namespace Havlora
