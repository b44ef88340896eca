/*
 * Turns the exit from an animator state into OnDisappearEvent on the HavloraPopup of the
 * animator's object, the same method that the clip's event calls.
 */
#include "core/popups/HavloraPopupEvent.h"

#include "core/popups/HavloraPopup.h"
#include "core/utils/GameObjectExtensions.h"
#include "engine/animation/Animator.h"

namespace Havlora {

void HavloraPopupEvent::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& /*state*/) {
    TovixCore::GameObjectExtensions::DoWithComponent<HavloraPopup>(
        animator, [](HavloraPopup& popup) { popup.OnDisappearEvent(); });
}

} // namespace Havlora
