#pragma once

#include <string>
#include <utility>

#include "engine/animation/StateMachineBehaviour.h"

namespace Havlora {

// On an animator state: when the state is entered again without having been left, its bool
// parameter goes back to the value it had at the previous entry.
class AnimatorResetParameters : public engine::StateMachineBehaviour {
public:
    AnimatorResetParameters() = default;
    explicit AnimatorResetParameters(std::string valueToSync) : ValueToSync(std::move(valueToSync)) {}

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;

    // The name of a bool parameter of the state machine.
    std::string ValueToSync;

    // Shared by every instance: the value saved on the last entry, and whether that entry was
    // followed by a normal exit.
    static inline bool SavedValue = false;
    static inline bool StateWasCorrectlyExit = true;
};

} // namespace Havlora
