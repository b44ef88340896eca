/*
 * Start looks the animator up once and keeps a weak handle; Update then plays the fill state at
 * the lock's progress, skipping frames where either one is gone.
 */
#include "app/home/GAFCircularLocker.h"

#include "bridge/camera/CircularUnlocker.h"
#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"

namespace TovixApp {

void GAFCircularLocker::Start() {
    if (auto* animator = Object().GetComponent<engine::Animator>()) {
        Clip = animator->WeakFromThis<engine::Animator>();
    }
}

void GAFCircularLocker::Update() {
    const auto animator = Clip.lock();
    const auto lock = locker.lock();
    if (animator && lock) {
        animator->Play(FillState, 0, lock->ProgressRatio());
    }
}

} // namespace TovixApp
