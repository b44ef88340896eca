/*
 * Plays a popup's two animations and passes on the end of the closing one. Appear and Disappear
 * pull a trigger and return at once; the end comes later through OnDisappearEvent, which the
 * constructor ties to the animation event's name.
 */
#include "core/popups/HavloraPopup.h"

#include "core/utils/GameObjectExtensions.h"
#include "engine/animation/Animator.h"

namespace Havlora {

HavloraPopup::HavloraPopup() {
    RegisterMessage(disappearEventName, [this](const std::string&) { OnDisappearEvent(); });
}

void HavloraPopup::Appear() {
    visible_ = true;
    SetTrigger(appearTrigger);
}

void HavloraPopup::Disappear() {
    visible_ = false;
    SetTrigger(disappearTrigger);
}

void HavloraPopup::OnDisappearEvent() {
    if (onDisappear_.HasSubscribers()) {
        onDisappear_.Raise();
    }
}

void HavloraPopup::SetTrigger(const char* trigger) {
    TovixCore::GameObjectExtensions::DoWithComponent<engine::Animator>(
        *this, [trigger](engine::Animator& animator) { animator.SetTrigger(trigger); });
}

} // namespace Havlora
