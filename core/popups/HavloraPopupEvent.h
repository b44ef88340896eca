#pragma once

#include "engine/animation/StateMachineBehaviour.h"

namespace Havlora {

// Sits on a popup's disappearing state: leaving that state means the closing animation is
// over, so the popup on the animator's object announces its disappearance.
class HavloraPopupEvent : public engine::StateMachineBehaviour {
public:
    HavloraPopupEvent() = default;

    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
};

} // namespace Havlora
