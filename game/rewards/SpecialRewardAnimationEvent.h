#pragma once

#include "engine/animation/StateMachineBehaviour.h"

namespace Havlora {

// Sits on the states that end a reward's collect and disappear animations, and tells the reward
// when its state is left.
class SpecialRewardAnimationEvent : public engine::StateMachineBehaviour {
public:
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
};

} // namespace Havlora
