/*
 * Copies the followed RectTransform's anchoredPosition to the component's own in each Update,
 * through a weak reference that does not keep the followed element alive between frames.
 */
#include "core/ui/UIimageFollowOther.h"

#include "core/utils/GameObjectExtensions.h"
#include "engine/ui/RectTransform.h"

namespace TovixHavlora {

void UIimageFollowOther::Update() {
    // The locked pointer keeps the followed element alive until the copy is done.
    const auto followed = rec.lock();
    if (!followed) {
        return;
    }
    TovixCore::GameObjectExtensions::DoWithComponent<engine::RectTransform>(
        *this, [&](engine::RectTransform& own) { own.anchoredPosition = followed->anchoredPosition; });
}

} // namespace TovixHavlora
