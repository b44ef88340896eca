/*
 * Fires volleys from the brush head at the targets of the zone being brushed. OnCompletingBegin
 * stores the targets and arms the timer, OnCompletingLoop adds up brushing time and throws once
 * the threshold is met, and OnCompletingEnd drops the targets. Each projectile in flight is held
 * as a weak handle with its destruction subscription, and OnDestroyProjectileHandler removes that
 * entry when the projectile reports its end.
 */
#include "game/toothbrush/ToothbrushProjectileFeedback.h"

#include <algorithm>

#include "core/utils/GameObjectExtensions.h"
#include "engine/Engine.h"
#include "game/objects/TovixProjectile.h"
#include "game/session/GameDataManager.h"

namespace Havlora {

std::vector<TovixProjectile*> ToothbrushProjectileFeedback::Projectiles() const {
    std::vector<TovixProjectile*> alive;
    for (const auto& entry : projectiles_) {
        if (auto projectile = entry.projectile.lock()) {
            alive.push_back(projectile.get());
        }
    }
    return alive;
}

void ToothbrushProjectileFeedback::OnToothbrushMove(engine::Vector2 position, engine::Vector2 baseSize) {
    // The base call comes first because it refreshes RoiCenter and Position. The depth is then
    // overwritten on each message, since the base sets it to the camera's near plane.
    ToothbrushFeedback::OnToothbrushMove(position, baseSize);
    IsDetected = RoiCenter != engine::Vector2{};
    Position.z = ThrowDepth;
}

// Time counted in one zone does not carry over to another. Coming back to the same zone with no
// other in between keeps AccIn.
void ToothbrushProjectileFeedback::EnterZone(const Info& info) {
    if (info.Position != LastActive && AccIn > 0) {
        AccIn = 0;
    }
    LastActive = info.Position;
}

void ToothbrushProjectileFeedback::OnActiveBegin(const Info& info) {
    ToothbrushFeedback::OnActiveBegin(info);
    EnterZone(info);
}

void ToothbrushProjectileFeedback::OnCompletingBegin(const Info& info) {
    ToothbrushFeedback::OnCompletingBegin(info);
    EnterZone(info);
    // Empty while the zone is not the objective yet (the brush was there before it became one).
    Targets = GetCallerTargets(info);
    FireRateTimer = FirstVolleyDelay;
}

void ToothbrushProjectileFeedback::OnCompletingLoop(const Info& info) {
    ToothbrushFeedback::OnCompletingLoop(info);
    const float deltaTime = GetEngine().GetTime().deltaTime;
    AccIn += deltaTime;
    const GameDataManager* data = GameDataManager::Instance();
    // AccIn grows even while the brush is unseen, but the volley timer below stands still until
    // the brush is detected and the threshold is met.
    if (data == nullptr || !data->IsThresholdMet(Timethreshold, AccIn) || !IsDetected) {
        return;
    }
    FireRateTimer -= deltaTime;
    // The timer restarts from the full FireRate and the overshoot is dropped, so one call throws
    // at most one volley. With 0.01 left and a frame of 0.03 it reaches -0.02, fires, and goes
    // back to FireRate.
    if (FireRateTimer < 0) {
        FireRateTimer = FireRate;
        // A copy: a throw must not change the volley's list.
        const auto targets = Targets;
        for (const auto& target : targets) {
            ThrowProjectileToTarget(target);
        }
    }
}

void ToothbrushProjectileFeedback::OnCompletingEnd(const Info& info) {
    ToothbrushFeedback::OnCompletingEnd(info);
    Targets.clear();
}

void ToothbrushProjectileFeedback::ThrowProjectileToTarget(const FeedbackTargetData& target) {
    if (!ProjectilePrefab) {
        return;
    }
    engine::SceneObject& root = ProjectilePrefab(Object());
    root.position = Position;
    root.eulerAngles = {};
    auto* projectile =
        TovixCore::GameObjectExtensions::DoWithComponent<TovixProjectile>(root, [](TovixProjectile&) {});
    // A template without a TovixProjectile on its root cannot be launched, so its copy is
    // destroyed at once and nothing is recorded.
    if (projectile == nullptr) {
        GetEngine().Destroy(root);
        return;
    }
    projectile->Initialize(target, ProjectileSpeed);
    // The subscription lives in the entry, so erasing the entry also ends the callback into this
    // object.
    InFlight entry;
    entry.projectile = projectile->WeakFromThis<TovixProjectile>();
    entry.destroyed = projectile->OnDestroyObject().Connect(
        [this](TovixObject& object) { OnDestroyProjectileHandler(object); });
    AddPausable(entry.projectile);
    projectiles_.push_back(std::move(entry));
}

void ToothbrushProjectileFeedback::OnDestroyProjectileHandler(TovixObject& object) {
    auto it = std::find_if(projectiles_.begin(), projectiles_.end(), [&](const InFlight& entry) {
        auto projectile = entry.projectile.lock();
        return projectile && static_cast<TovixObject*>(projectile.get()) == &object;
    });
    if (it == projectiles_.end()) {
        return;
    }
    RemovePausable(it->projectile);
    projectiles_.erase(it);
}

void ToothbrushProjectileFeedback::Release() {
    // Projectiles() returns a separate list, so the loop stays valid if destroying a projectile
    // leads the handler to erase from projectiles_.
    for (TovixProjectile* projectile : Projectiles()) {
        projectile->Destroy();
    }
    ToothbrushFeedback::Release();
}

void ToothbrushProjectileFeedback::OnDestroy() {
    // The projectiles go with this object; none may call back into a destroyed feedback.
    projectiles_.clear();
    ToothbrushFeedback::OnDestroy();
}

} // namespace Havlora
