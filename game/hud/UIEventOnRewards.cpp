/*
 * Turns the reward flag into exactly one of two events.
 */
#include "game/hud/UIEventOnRewards.h"

namespace Havlora {

void UIEventOnRewards::UnlockReward(bool state) {
    if (state) {
        OnRewards.Raise();
    } else {
        OnNoRewards.Raise();
    }
}

} // namespace Havlora
