#pragma once

#include "engine/core/Subscription.h"
#include "engine/math/Vector.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneObject.h"
#include "game/feedbacks/FeedbackTargetData.h"
#include "game/feedbacks/ITovixPausable.h"
#include "game/objects/TovixObject.h"

namespace Havlora {

// The visual shot thrown from the brush at a tooth: it flies in the picture plane, explodes on
// arrival, makes the tooth's monster play its hurt, and removes itself. It takes no life point.
class TovixProjectile : public TovixObject, public ITovixPausable {
public:
    static constexpr float ExplosionDepth = 20;
    static constexpr double ExplosionDuration = 1.5;

    // The flying visual and the explosion (may be empty).
    engine::Prefab ProjectileTemplate;
    engine::Prefab ExplosionTemplate;
    bool RotateTowardTarget = false;

    // Stores the target and speed and enables the flight.
    void Initialize(const FeedbackTargetData& target, float speed);
    void Pause(bool isLock) override;
    void Explode();
    // Destroys the explosion, the flying visual and the projectile's own object.
    void Destroy();

    static engine::Vector3 GetDeltaBetweenTwoPoints2D(const engine::Vector3& a, const engine::Vector3& b);

    const FeedbackTargetData& Target() const { return target_; }
    float Speed() const { return speed_; }
    bool IsLocked() const { return isLock_; }
    engine::SceneObject* ProjectileInstance() const { return projectileInstance_.lock().get(); }
    engine::SceneObject* ExplosionInstance() const { return explosionInstance_.lock().get(); }
    engine::Vector2 LastDelta() const { return lastDelta_; }

protected:
    // Made disabled: nothing happens before Initialize.
    void Awake() override;
    void Start() override;
    void Update() override;

    FeedbackTargetData target_;
    float speed_ = 0;

private:
    engine::Routine DestroyAfterExplosion();
    // Children stay where they are when their parent moves, so the visual is carried along.
    void CarryVisual();

    engine::ObjectHandle projectileInstance_;
    engine::ObjectHandle explosionInstance_;
    engine::Vector3 visualOffset_;
    engine::Vector2 lastDelta_;
    bool isLock_ = false;
};

} // namespace Havlora
