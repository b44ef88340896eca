/*
 * Looks up the object's Animation once in Start and keeps a weak handle to it, through which
 * PlayDefaultClip plays it.
 */
#include "game/components/AnimatedObject.h"

#include <memory>

#include "core/utils/GameObjectExtensions.h"
#include "engine/animation/Animation.h"

namespace Havlora {

void AnimatedObject::Start() {
    TovixCore::GameObjectExtensions::DoWithComponent<engine::Animation>(
        *this, [&](engine::Animation& animation) {
            objectAnimation_ = animation.WeakFromThis<engine::Animation>();
        });
}

engine::Animation* AnimatedObject::ObjectAnimation() const {
    // A component can be marked destroyed while its memory is still held, so a successful lock
    // alone is not enough.
    auto animation = objectAnimation_.lock();
    return animation != nullptr && !animation->IsDestroyed() ? animation.get() : nullptr;
}

void AnimatedObject::PlayDefaultClip() {
    if (engine::Animation* animation = ObjectAnimation()) {
        animation->Play();
    }
}

} // namespace Havlora
