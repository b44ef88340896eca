/*
 * Writes startOffset to the animator at each enable, so a value changed while enabled waits for
 * the next one.
 */
#include "core/ui/UIPlayAnimationWithOffset.h"

#include "core/utils/GameObjectExtensions.h"
#include "engine/animation/Animator.h"

namespace TovixHavlora {

void UIPlayAnimationWithOffset::OnEnable() {
    TovixCore::GameObjectExtensions::DoWithComponent<engine::Animator>(
        *this, [this](engine::Animator& animator) { animator.SetFloat(offsetParameter, startOffset); });
}

} // namespace TovixHavlora
