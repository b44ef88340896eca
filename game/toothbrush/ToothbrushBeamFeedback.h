#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/utils/ComponentTools.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vector.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Prefab.h"
#include "game/toothbrush/ToothbrushFeedback.h"

namespace Havlora {

class FaceData;

// What the world's template sets.
struct ToothbrushBeamFeedbackFields {
    // The brush-head effect that holds the beam.
    engine::Prefab EffectPrefab;
    // The child of the effect that carries the beam's particle system; empty: the effect itself.
    std::string BeamObjectName;
    // A travelling particle's own course is Direction x the beam's start speed, not its velocity.
    bool DirectionIsVelocity = false;
    // Shown on the monster as the particles reach it.
    engine::Prefab fxHitMonsters;
    // Squared world distance under which a particle has arrived.
    float TargetReachRadius = 0.05f;
    // Length of the pull towards the target.
    float Attractivity = 5;
};

// A particle beam from the brush head to the monster of the zone being brushed.
class ToothbrushBeamFeedback
    : public TovixCore::Copyable<ToothbrushBeamFeedback, ToothbrushBeamFeedbackFields, ToothbrushFeedback> {
public:
    // Lifetime left to a particle that has just arrived.
    static constexpr float DyingLifetime = 0.3f;
    static constexpr float HitEffectScale = 2.5f;

    // Offset of the target on the monster's tooth.
    engine::Vector3 monsterLocalPos;
    // The tooth that carries the monster; parent of the hit effects.
    engine::ObjectHandle zoneToBrush;
    // Dying particle-frames per hit effect, and those counted since the last one.
    int dispImpactValMax = 50;
    int dispImpactVal = 0;
    // Tints travelling particles from red (end of life) to green (fresh).
    bool DrawDebug = false;

    // Made or found on first use; null without a template or a particle system.
    engine::SceneObject* EffectInstance();
    engine::ParticleSystem* Beam();
    std::vector<engine::Particle>& ParticlesBuffer();

    const engine::Vector3& Direction() const { return direction_; }
    // Also turns the beam to emit along it.
    void SetDirection(const engine::Vector3& direction);
    const BrushZoneStateInfo* CompletingZone() const { return completingZone_ ? &*completingZone_ : nullptr; }
    void SetCompletingZone(const BrushZoneStateInfo& info) { completingZone_.emplace(info); }

    const engine::Vector3& Origin() const { return origin_; }
    const engine::Vector3& Target() const { return target_; }
    const engine::Rect& CameraRendererRect() const { return cameraRendererRect_; }

    engine::Rect GetCameraRendererWorldRect() const;
    engine::Vector3 DetectionRoiToWorldPosition(engine::Vector2 roiCenter) const;
    void UpdateEffect();
    void UpdateParticles();
    // Aims the beam from the mouth to the brush; for the scene to bind.
    void UpdateBeam();
    // A zone is stored and one of its teeth carries a monster.
    bool checkIfEnemyExist() const;

    void OnToothbrushMove(engine::Vector2 position, engine::Vector2 baseSize) override;
    void Pause(bool isLock) override;
    void Release() override;
    void OnCompletingBegin(const Info& info) override;
    void OnCompletingLoop(const Info& info) override;
    void OnCompletingEnd(const Info& info) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnFaceUpdate(const FaceData& face);
    void AimAtMonsterOf(const BrushZoneStateInfo& info);
    void ShowHitEffect();
    void SetEffectShown(bool shown);

    engine::ObjectHandle effectInstance_;
    bool effectMade_ = false;
    bool beamLookedUp_ = false;
    engine::ComponentHandle<engine::ParticleSystem> beam_;
    std::vector<engine::Particle> particlesBuffer_;
    engine::Vector3 origin_;
    engine::Vector3 direction_;
    engine::Vector3 target_;
    engine::Rect cameraRendererRect_;
    std::optional<BrushZoneStateInfo> completingZone_;
    engine::Subscription face_;
    engine::Subscription lateFrame_;
};

} // namespace Havlora
