#pragma once

#include <vector>

#include "bridge/tracking/ToothbrushPosition.h"
#include "core/utils/ComponentTools.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Prefab.h"
#include "game/feedbacks/FeedbackTargetData.h"
#include "game/toothbrush/ToothbrushFeedback.h"

namespace Havlora {

class TovixObject;
class TovixProjectile;

// What the world's template sets.
struct ToothbrushProjectileFeedbackFields {
    // Builds an object whose root carries a TovixProjectile.
    engine::Prefab ProjectilePrefab;
    // Units per second.
    float ProjectileSpeed = 10;
    // Seconds between volleys.
    float FireRate = 1;
    // Share of the zone time to brush before the first volley.
    float Timethreshold = 0.25f;
};

// Throws projectiles from the brush head at the teeth of the objective zone while it is brushed.
class ToothbrushProjectileFeedback
    : public TovixCore::Copyable<ToothbrushProjectileFeedback, ToothbrushProjectileFeedbackFields,
                                 ToothbrushFeedback> {
public:
    // Projectiles start this deep whatever the camera.
    static constexpr float ThrowDepth = 20;
    // Seconds before the first volley once the brush is in the zone long enough.
    static constexpr float FirstVolleyDelay = 1;

    std::vector<FeedbackTargetData> Targets;
    ToothbrushPosition LastActive = ToothbrushPosition::INACTIVE;
    // Brushing time counted in the objective zone.
    float AccIn = 0;
    float FireRateTimer = 0;
    // The detector currently sees the brush.
    bool IsDetected = false;

    // The projectiles in flight, oldest first.
    std::vector<TovixProjectile*> Projectiles() const;

    void ThrowProjectileToTarget(const FeedbackTargetData& target);
    void OnDestroyProjectileHandler(TovixObject& object);
    // For the scene to bind when the objective moves on.
    void OnObjectiveSwitch() { AccIn = 0; }

    void OnToothbrushMove(engine::Vector2 position, engine::Vector2 baseSize) override;
    // Destroys the projectiles in flight, then releases.
    void Release() override;
    void OnActiveBegin(const Info& info) override;
    void OnCompletingBegin(const Info& info) override;
    void OnCompletingLoop(const Info& info) override;
    void OnCompletingEnd(const Info& info) override;

protected:
    void OnDestroy() override;

private:
    struct InFlight {
        engine::ComponentHandle<TovixProjectile> projectile;
        engine::Subscription destroyed;
    };

    void EnterZone(const Info& info);

    std::vector<InFlight> projectiles_;
};

} // namespace Havlora
