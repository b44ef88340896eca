/*
 * Moves an object in a straight line to a stored point, then plays an explosion there and calls
 * Hit on a TovixEnemy under the target. Initialize must come after Awake, which disables the
 * component. Start then builds the flying visual, and Update moves both until the distance stops
 * shrinking and Explode takes over. The visual and the explosion are held by handles, since either
 * may be gone before the projectile is.
 */
#include "game/objects/TovixProjectile.h"

#include <limits>

#include "core/utils/GameObjectExtensions.h"
#include "engine/Engine.h"
#include "engine/math/VectorMath.h"
#include "game/enemies/TovixEnemy.h"

namespace Havlora {

void TovixProjectile::Awake() {
    SetEnabled(false);
}

void TovixProjectile::Initialize(const FeedbackTargetData& target, float speed) {
    target_ = target;
    speed_ = speed;
    SetEnabled(true);
    lastDelta_ = {};
}

void TovixProjectile::Start() {
    engine::SceneObject& self = Object();
    if (RotateTowardTarget) {
        // The object's down side is turned to the target, with the direction of turn taken from
        // d.x. For an upright object, a target straight to the right gives a positive quarter turn
        // and one straight to the left a negative one.
        const engine::Vector3 d = GetDeltaBetweenTwoPoints2D(target_.Position, self.position);
        const float angle = engine::Angle(self.Up() * -1.0f, d);
        self.eulerAngles.z += d.x < 0 ? -angle : angle;
    }
    if (ProjectileTemplate) {
        engine::SceneObject& visual = ProjectileTemplate(self);
        // The template's own rotation is kept and the projectile's added to it, so a z of 30 under
        // a projectile turned by 90 becomes 120.
        visual.eulerAngles = visual.eulerAngles + self.eulerAngles;
        visualOffset_ = visual.position - self.position;
        projectileInstance_ = visual.Handle();
    }
    // The first frame never counts as an arrival.
    constexpr float far = std::numeric_limits<float>::max();
    lastDelta_ = {far, far};
}

void TovixProjectile::Update() {
    if (isLock_) {
        return;
    }
    engine::SceneObject& self = Object();
    const engine::Vector3 d = GetDeltaBetweenTwoPoints2D(target_.Position, self.position);
    self.position = self.position + engine::Normalized(d) * (GetEngine().GetTime().deltaTime * speed_);
    CarryVisual();
    // Coming no closer than the frame before means the target was reached or passed.
    const engine::Vector2 flat{d.x, d.y};
    // Both distances are measured before their frame's move. With steps of 1 from 2.4 away they
    // run 2.4, 1.4, 0.4, then 0.6 on the far side, which is not below 0.4, so it explodes.
    if (engine::SqrMagnitude(flat) >= engine::SqrMagnitude(lastDelta_)) {
        Explode();
    }
    lastDelta_ = flat;
}

void TovixProjectile::CarryVisual() {
    if (auto visual = projectileInstance_.lock()) {
        visual->position = Object().position + visualOffset_;
    }
}

void TovixProjectile::Pause(bool isLock) {
    isLock_ = isLock;
    if (auto explosion = explosionInstance_.lock()) {
        explosion->SetActive(!isLock);
    }
}

void TovixProjectile::Explode() {
    const engine::Vector3 position = Object().position;
    // Both locks are held to the end of the method, so the target is still valid for the Hit
    // below.
    auto visual = projectileInstance_.lock();
    auto targetObject = target_.Target.lock();
    if (!visual || !targetObject) {
        return;
    }
    // Disabled before the wait starts: disabling a component stops its routines, and the wait
    // must outlive the flight.
    SetEnabled(false);
    if (ExplosionTemplate) {
        GetEngine().Destroy(*visual);
        engine::SceneObject& explosion = ExplosionTemplate(Object());
        explosion.position = {position.x, position.y, ExplosionDepth};
        explosion.eulerAngles = {};
        // Kept so that Pause can hide the explosion and Destroy can remove it after the wait.
        explosionInstance_ = explosion.Handle();
        StartRoutine(DestroyAfterExplosion());
    } else {
        Destroy();
    }
    TovixCore::GameObjectExtensions::DoWithComponentInChildren<TovixEnemy>(
        *targetObject, [](TovixEnemy& enemy) { enemy.Hit(); });
}

engine::Routine TovixProjectile::DestroyAfterExplosion() {
    co_await engine::WaitForSeconds(ExplosionDuration);
    Destroy();
}

void TovixProjectile::Destroy() {
    engine::Engine& engine = GetEngine();
    if (auto explosion = explosionInstance_.lock()) {
        engine.Destroy(*explosion);
    }
    if (auto visual = projectileInstance_.lock()) {
        engine.Destroy(*visual);
    }
    engine.Destroy(Object());
}

// The zero z keeps the flight at the object's own depth, whatever the target's.
engine::Vector3 TovixProjectile::GetDeltaBetweenTwoPoints2D(const engine::Vector3& a,
                                                            const engine::Vector3& b) {
    return {a.x - b.x, a.y - b.y, 0};
}

} // namespace Havlora
