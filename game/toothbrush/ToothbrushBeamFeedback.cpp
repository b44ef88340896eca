/*
 * Drives a particle beam that follows the brush and bends its particles towards a target. Start
 * caches the camera panel's rectangle, which converts image ratios to world points; face updates
 * move the origin, and entering a new Completing zone aims the target at a monster there. Update
 * moves the effect, while the late-frame step rewrites the live particles and spawns hit effects.
 * The effect and its particle system are created or found on first use, so methods ask
 * EffectInstance and Beam and accept null.
 */
#include "game/toothbrush/ToothbrushBeamFeedback.h"

#include <optional>

#include "bridge/tracking/FaceDetectionManager.h"
#include "core/utils/GameObjectExtensions.h"
#include "engine/Engine.h"
#include "engine/math/VectorMath.h"
#include "game/enemies/TovixEnemy.h"
#include "game/teeth/Tooth.h"

namespace Havlora {

namespace {

// The fixed points of the picture the beam uses before any detection.
constexpr engine::Vector2 FakedTarget{0.5f, 0.1f};
constexpr engine::Vector2 FakedOrigin{0.5f, 0.5f};

// The search includes children, so a monster placed anywhere below the tooth counts.
bool HasEnemy(const engine::SceneObject& object) {
    return object.GetComponentInChildren<TovixEnemy>() != nullptr;
}

// Linear mix of all four channels: t = 0 gives a, t = 1 gives b. t is not clamped.
engine::Color Blend(const engine::Color& a, const engine::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace

void ToothbrushBeamFeedback::Start() {
    ToothbrushFeedback::Start();
    // Must come before the conversions below, which read this rectangle. It is taken once, so
    // later moves of the panel are not followed.
    cameraRendererRect_ = GetCameraRendererWorldRect();
    if (UseFakedToothbrushPosition) {
        target_ = DetectionRoiToWorldPosition(FakedTarget);
        origin_ = DetectionRoiToWorldPosition(FakedOrigin);
    }
}

void ToothbrushBeamFeedback::OnEnable() {
    ToothbrushFeedback::OnEnable();
    // Both subscriptions capture this, so OnDisable resets them to stop calls into a disabled
    // component.
    face_ = FaceDetectionManager::OnFaceUpdate.Connect([this](const FaceData& face) { OnFaceUpdate(face); });
    lateFrame_ = ConnectLateFrame("UpdateParticles", [this](const engine::Time&) { UpdateParticles(); });
}

void ToothbrushBeamFeedback::OnDisable() {
    face_.Reset();
    lateFrame_.Reset();
    ToothbrushFeedback::OnDisable();
}

void ToothbrushBeamFeedback::Update() {
    UpdateEffect();
}

void ToothbrushBeamFeedback::OnFaceUpdate(const FaceData& face) {
    // Replaces the faked origin as soon as a face is reported.
    origin_ = DetectionRoiToWorldPosition(face.Mouth().Center());
}

engine::SceneObject* ToothbrushBeamFeedback::EffectInstance() {
    if (auto effect = effectInstance_.lock()) {
        return effect.get();
    }
    // Made once: after the release destroys it, nothing brings it back.
    if (!EffectPrefab || effectMade_) {
        return nullptr;
    }
    effectMade_ = true;
    engine::SceneObject& effect = EffectPrefab(Object());
    effectInstance_ = effect.Handle();
    return &effect;
}

engine::ParticleSystem* ToothbrushBeamFeedback::Beam() {
    if (auto beam = beam_.lock()) {
        return beam.get();
    }
    // Set once an effect has been searched, so a missing particle system is not looked for each
    // frame. While there is no effect the flag stays clear and a later call tries again.
    if (beamLookedUp_) {
        return nullptr;
    }
    engine::SceneObject* effect = EffectInstance();
    if (effect == nullptr) {
        return nullptr;
    }
    beamLookedUp_ = true;
    engine::SceneObject* holder = BeamObjectName.empty() ? effect : effect->FindChild(BeamObjectName);
    // A name that matches no child falls back to the effect's root.
    if (holder == nullptr) {
        holder = effect;
    }
    if (auto* beam = TovixCore::GameObjectExtensions::DoWithComponent<engine::ParticleSystem>(
            *holder, [](engine::ParticleSystem&) {})) {
        beam_ = beam->WeakFromThis<engine::ParticleSystem>();
        return beam;
    }
    return nullptr;
}

std::vector<engine::Particle>& ToothbrushBeamFeedback::ParticlesBuffer() {
    // Sized once to the system's maximum, giving GetParticles room for the live ones. While no
    // beam exists the buffer stays empty and is tried again on the next call.
    if (particlesBuffer_.empty()) {
        if (engine::ParticleSystem* beam = Beam()) {
            particlesBuffer_.resize(beam->maxParticles);
        }
    }
    return particlesBuffer_;
}

void ToothbrushBeamFeedback::SetDirection(const engine::Vector3& direction) {
    // The raw vector is kept, with its length, for the velocity computed in UpdateParticles; the
    // emitter gets the unit vector.
    direction_ = direction;
    engine::ParticleSystem* beam = Beam();
    const engine::Vector3 unit = engine::Normalized(direction);
    // A zero vector has no direction, so the emitter keeps its previous one.
    if (beam != nullptr && unit != engine::Vector3{}) {
        beam->direction = unit;
    }
}

engine::Rect ToothbrushBeamFeedback::GetCameraRendererWorldRect() const {
    auto panel = CameraRendererPanel.lock();
    // Without a panel the result is an empty rectangle.
    return panel ? WorldRectOf(*panel) : engine::Rect{};
}

engine::Vector3 ToothbrushBeamFeedback::DetectionRoiToWorldPosition(engine::Vector2 roiCenter) const {
    return RatioToWorld(cameraRendererRect_, roiCenter);
}

void ToothbrushBeamFeedback::UpdateEffect() {
    if (engine::SceneObject* effect = EffectInstance()) {
        effect->position = Position;
    }
}

void ToothbrushBeamFeedback::UpdateBeam() {
    SetDirection(Position - origin_);
}

// Reads the zone saved by OnCompletingBegin and looks at its teeth afresh, so a monster that has
// gone no longer counts.
bool ToothbrushBeamFeedback::checkIfEnemyExist() const {
    if (!completingZone_ || !completingZone_->Teeth) {
        return false;
    }
    for (const auto& handle : *completingZone_->Teeth) {
        if (auto tooth = handle.lock(); tooth && HasEnemy(tooth->Object())) {
            return true;
        }
    }
    return false;
}

void ToothbrushBeamFeedback::UpdateParticles() {
    engine::ParticleSystem* beam = Beam();
    if (beam == nullptr) {
        return;
    }
    std::vector<engine::Particle>& particles = ParticlesBuffer();
    const std::size_t count = beam->GetParticles(particles);
    // Looked up once, and only when a particle is due to show a hit: it walks the zone's teeth.
    std::optional<bool> hasEnemy;
    if (count == 0) {
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        engine::Particle& particle = particles[i];
        const engine::Vector3 toTarget = target_ - particle.position;
        if (engine::SqrMagnitude(toTarget) > TargetReachRadius) {
            // A fresh particle keeps its course and is pulled fully to the target as it ages.
            const engine::Vector3 course =
                DirectionIsVelocity ? direction_ * beam->startSpeed : particle.velocity;
            // Share of life left, from 1 at birth to 0 at the end; a start lifetime of 0 counts as
            // fully aged. With 1.5 of 2 seconds left it is 0.75, so the velocity stays nearer the
            // course than the pull.
            const float life =
                particle.startLifetime > 0 ? particle.remainingLifetime / particle.startLifetime : 0.0f;
            particle.velocity = engine::Slerp(engine::Normalized(toTarget) * Attractivity, course, life);
            if (DrawDebug) {
                particle.startColor = Blend(engine::Color::Red(), {0, 1, 0, 1}, life);
            }
        } else if (particle.remainingLifetime > DyingLifetime) {
            // On arrival the particle's life is cut to DyingLifetime. The strict comparison above
            // then sends it to the last branch on later frames, so its velocity is scaled just
            // once.
            particle.remainingLifetime = DyingLifetime;
            particle.velocity = particle.velocity * DyingLifetime;
        } else {
            // The counter rises once per dying particle per frame, so it spaces hits by particle
            // count, not by time. The lookup runs before the next test, which relies on hasEnemy
            // being filled whenever the limit is reached.
            if (dispImpactVal >= dispImpactValMax && !hasEnemy) {
                hasEnemy = checkIfEnemyExist();
            }
            if (dispImpactVal >= dispImpactValMax && *hasEnemy) {
                ShowHitEffect();
                dispImpactVal = 0;
            }
            ++dispImpactVal;
        }
    }
    // The loop edits copies, so nothing changes in the system until they are written back.
    beam->SetParticles(particles, count);
}

void ToothbrushBeamFeedback::ShowHitEffect() {
    if (!fxHitMonsters) {
        return;
    }
    auto tooth = zoneToBrush.lock();
    // Parented to the aimed tooth while it exists, otherwise to this object; the world position
    // set below is the target either way.
    engine::SceneObject& hit = fxHitMonsters(tooth ? *tooth : Object());
    hit.localScale = {HitEffectScale, HitEffectScale, HitEffectScale};
    hit.position = target_;
}

void ToothbrushBeamFeedback::AimAtMonsterOf(const BrushZoneStateInfo& info) {
    if (!info.Teeth) {
        return;
    }
    const auto& teeth = *info.Teeth;
    // The first tooth with a monster wins. When none has one, the previous target and tooth are
    // left as they were.
    for (const auto& handle : teeth) {
        auto tooth = handle.lock();
        if (!tooth || !HasEnemy(tooth->Object())) {
            continue;
        }
        monsterLocalPos = tooth->position == ToothbrushPosition::CENTER ? engine::Vector3{0, 0, 1}
                                                                        : engine::Vector3{0.9f, 0.9f, 1};
        zoneToBrush = tooth->Object().Handle();
        const engine::Vector3 scale = tooth->Object().localScale;
        // Measured from the zone's first tooth, whichever tooth carries the monster.
        auto first = teeth.front().lock();
        const engine::Vector3 p = first ? first->Object().position : tooth->Object().position;
        // The offset is scaled by the tooth's local scale: for a side tooth with p.x = 100 and
        // scale.x = 50, x becomes 100 + 50 x 0.9 = 145. Depth comes from NearClip, not from the
        // tooth.
        target_ = {p.x + scale.x * monsterLocalPos.x, p.y + scale.y * monsterLocalPos.y, NearClip()};
        return;
    }
}

void ToothbrushBeamFeedback::SetEffectShown(bool shown) {
    if (engine::SceneObject* effect = EffectInstance()) {
        effect->SetActive(shown);
    }
}

void ToothbrushBeamFeedback::OnToothbrushMove(engine::Vector2 position, engine::Vector2 baseSize) {
    ToothbrushFeedback::OnToothbrushMove(position, baseSize);
    engine::SceneObject* effect = EffectInstance();
    if (effect == nullptr) {
        return;
    }
    // A default position stands for no brush seen and hides the effect. SetActive is called only
    // when visibility really changes.
    const bool seen = position != engine::Vector2{};
    if (seen != effect->ActiveSelf()) {
        effect->SetActive(seen);
    }
}

void ToothbrushBeamFeedback::Pause(bool isLock) {
    // The game pushes its pause state every frame: only a change may show or hide the effect, or a
    // running game would show it again every frame after "no brush" hid it.
    const bool changed = isLock != IsPaused();
    ToothbrushFeedback::Pause(isLock);
    if (changed) {
        SetEffectShown(!isLock);
    }
}

void ToothbrushBeamFeedback::Release() {
    ToothbrushFeedback::Release();
    // Locks the handle directly rather than calling EffectInstance, which could create an effect
    // merely to destroy it.
    if (auto effect = effectInstance_.lock()) {
        effect->SetActive(false);
        GetEngine().Destroy(*effect);
    }
}

void ToothbrushBeamFeedback::OnCompletingBegin(const Info& info) {
    ToothbrushFeedback::OnCompletingBegin(info);
    // Coming back to the zone already saved keeps its target; the aim is recomputed only when the
    // position differs from the last one.
    if (!completingZone_ || completingZone_->Position != info.Position) {
        completingZone_.emplace(info);
        AimAtMonsterOf(info);
    }
    if (engine::ParticleSystem* beam = Beam()) {
        beam->Play();
    }
}

void ToothbrushBeamFeedback::OnCompletingLoop(const Info& info) {
    ToothbrushFeedback::OnCompletingLoop(info);
    // Restarts a beam that has stopped while the zone is still being completed.
    if (engine::ParticleSystem* beam = Beam(); beam != nullptr && !beam->IsPlaying()) {
        beam->Play();
    }
}

void ToothbrushBeamFeedback::OnCompletingEnd(const Info& info) {
    ToothbrushFeedback::OnCompletingEnd(info);
    if (engine::ParticleSystem* beam = Beam()) {
        beam->Stop();
    }
}

} // namespace Havlora
