/*
 * Builds the three effects that follow a world's toothbrush: a particle beam, fired projectiles
 * and a marker. Make fills in one feedback for each, and the prefabs inside them are functions
 * that run later, whenever an object is needed. Effect and Sprite cover the simple cases of a root
 * with one particle or sprite child; BeamEffect and Projectile assemble the richer ones.
 */
#include "game/content/ToothbrushTemplates.h"

#include <string>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "game/content/ContentParts.h"
#include "game/content/EffectLifetime.h"
#include "game/objects/TovixProjectile.h"
#include "game/toothbrush/ToothbrushBeamFeedback.h"
#include "game/toothbrush/ToothbrushProjectileFeedback.h"
#include "game/toothbrush/ToothbrushTrackingFeedback.h"

namespace Havlora {

namespace {

using P = ContentParts;

// The strings are moved into the returned function, which owns them and can be called many times.
engine::Prefab Effect(std::string name, std::string layer, ContentParts::Particles particles) {
    return [name = std::move(name), layer = std::move(layer),
            particles](engine::SceneObject& parent) -> engine::SceneObject& {
        auto& root = parent.CreateChild(name);
        P::SetLayer(root, layer);
        P::ParticleChild(root, "Particles", particles);
        return root;
    };
}

engine::Prefab Sprite(std::string name, std::string layer, std::string sprite, engine::Color color) {
    return [name = std::move(name), layer = std::move(layer), sprite = std::move(sprite),
            color](engine::SceneObject& parent) -> engine::SceneObject& {
        auto& root = parent.CreateChild(name);
        P::SetLayer(root, layer);
        P::SpriteChild(root, "Sprite", sprite, color);
        return root;
    };
}

} // namespace

engine::Prefab ToothbrushTemplates::BeamEffect(const WorldTheme& theme) {
    const engine::Color tint = theme.tint;
    return [tint](engine::SceneObject& parent) -> engine::SceneObject& {
        auto& root = parent.CreateChild("BrushHeadEffect");
        P::SetLayer(root, "TovixFX");
        // The beam's particles are steered one by one every frame: keep them few.
        auto& beam = P::ParticleChild(root, BeamObjectName, {0.8f, 6, 0.2f, 20, 16, tint});
        // The beam stays off until it is started; the glow below keeps its default.
        beam.playOnAwake = false;
        P::ParticleChild(root, "Glow", {0.4f, 0.3f, 0.5f, 4, 4, tint});
        return root;
    };
}

engine::Prefab ToothbrushTemplates::Projectile(const WorldTheme& theme) {
    auto visual = Sprite("Shot", "Projectile", theme.Asset("Shot"), theme.tint);
    auto explosion = Effect("Explosion", "Projectile", {0.4f, 2, 0.3f, 12, 8, theme.tint});
    // Both captures are prefabs, handed on without being built here, so the root starts with no
    // picture of its own.
    return [visual, explosion](engine::SceneObject& parent) -> engine::SceneObject& {
        auto& root = parent.CreateChild("Projectile");
        P::SetLayer(root, "Projectile");
        auto& projectile = root.AddComponent<TovixProjectile>();
        projectile.ProjectileTemplate = visual;
        projectile.ExplosionTemplate = explosion;
        projectile.RotateTowardTarget = true;
        return root;
    };
}

LevelConfig::ToothbrushTemplates_t ToothbrushTemplates::Make(const WorldTheme& theme) {
    auto beam = std::make_shared<ToothbrushBeamFeedback>();
    beam->UseFakedToothbrushPosition = true;
    beam->EffectPrefab = BeamEffect(theme);
    // The same constant names the child in BeamEffect. The feedback is given this name to find the
    // beam, so the two must not drift apart.
    beam->BeamObjectName = BeamObjectName;
    auto hit = Effect(theme.Asset("HitMonster"), "TovixFX", {0.3f, 1.5f, 0.2f, 12, 6, theme.tint});
    // The beam leaves its hit effects where they land.
    beam->fxHitMonsters = [hit](engine::SceneObject& parent) -> engine::SceneObject& {
        // Wraps the plain effect to add a lifetime to each copy. The particles live 0.3 s and the
        // object is removed after 0.5 s, so those from the first 0.2 s play out in full.
        auto& root = hit(parent);
        root.AddComponent<EffectLifetime>().Lifetime = 0.5f;
        return root;
    };
    beam->TargetReachRadius = 0.05f;
    beam->Attractivity = 5;

    auto projectiles = std::make_shared<ToothbrushProjectileFeedback>();
    projectiles->UseFakedToothbrushPosition = true;
    projectiles->ProjectilePrefab = Projectile(theme);
    projectiles->ProjectileSpeed = 12;
    projectiles->FireRate = 1;
    projectiles->Timethreshold = 0.25f;

    auto tracking = std::make_shared<ToothbrushTrackingFeedback>();
    tracking->UseFakedToothbrushPosition = true;
    tracking->effect = Sprite("BrushMarker", "GameUI", theme.Asset("BrushMarker"), engine::Color::White());

    // All three feedbacks have UseFakedToothbrushPosition set, so they work from the same kind of
    // position.
    return {beam, projectiles, tracking};
}

} // namespace Havlora
