#pragma once

#include "engine/animation/StateMachineBehaviour.h"

namespace TovixApp {

// On the release state of an island's press animation: entering it zooms the island in, when
// its button takes clicks and the map panel's slide is above it.
class UIWorldMapReleaseEvent : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
};

} // namespace TovixApp
