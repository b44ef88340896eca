#pragma once

#include "engine/animation/StateMachineBehaviour.h"

namespace Havlora {

// On the popping state of the combo label: once the pop is over, the scene's combo controller
// collects the label.
class ComboAnimationEvent : public engine::StateMachineBehaviour {
public:
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
};

} // namespace Havlora
