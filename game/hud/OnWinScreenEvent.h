#pragma once

#include "engine/animation/StateMachineBehaviour.h"

namespace Havlora {

// Sits on the win screen's closing state: once it is left, the reward events on the animator's
// object learn whether the special reward was collected.
class OnWinScreenEvent : public engine::StateMachineBehaviour {
public:
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
};

} // namespace Havlora
