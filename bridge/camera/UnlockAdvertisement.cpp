/*
 * Hides the four hints on each update and then shows those the face lock's present state calls
 * for, so a hint disappears as soon as its cause does.
 */
#include "bridge/camera/UnlockAdvertisement.h"

#include "bridge/camera/CircularUnlocker.h"
#include "core/utils/GameObjectExtensions.h"

namespace Havlora {

namespace {
void Show(const engine::ObjectHandle& hint, bool shown) {
    // A handle that no longer yields an object is skipped.
    if (auto object = hint.lock()) {
        object->SetActive(shown);
    }
}
} // namespace

void UnlockAdvertisement::Start() {
    HideAll();
}

void UnlockAdvertisement::HideAll() const {
    for (const auto* hint : {&FrontClose, &FrontFar, &Right, &Left}) {
        Show(*hint, false);
    }
}

void UnlockAdvertisement::Update() {
    HideAll();
    TovixCore::GameObjectExtensions::DoWithComponent<CircularUnlocker>(*this, [this](CircularUnlocker& lock) {
        if (!lock.IsCentered()) {
            const float dx = lock.DeltaXMagnitude();
            // A delta of -80 shows Right, 80 shows Left, and exactly 70 shows neither.
            Show(Right, dx < -kSideOffset);
            Show(Left, dx > kSideOffset);
        }
        Show(FrontClose, lock.IsTooClose());
        Show(FrontFar, lock.IsTooFar());
    });
}

} // namespace Havlora
