/*
 * Saves a bool parameter on entry to a state and writes it back if the next entry comes without an
 * exit in between.
 */
#include "game/components/AnimatorResetParameters.h"

#include "engine/animation/Animator.h"

namespace Havlora {

void AnimatorResetParameters::OnStateEnter(engine::Animator& animator,
                                           const engine::AnimatorStateInfo& /*state*/) {
    if (!StateWasCorrectlyExit) {
        animator.SetBool(ValueToSync, SavedValue);
    }
    // Read after the restore, so a restored value is saved again for the next entry.
    SavedValue = animator.GetBool(ValueToSync);
    StateWasCorrectlyExit = false;
}

void AnimatorResetParameters::OnStateExit(engine::Animator& /*animator*/,
                                          const engine::AnimatorStateInfo& /*state*/) {
    StateWasCorrectlyExit = true;
}

} // namespace Havlora
