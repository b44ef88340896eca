#pragma once

#include "engine/scene/Prefab.h"
#include "game/content/WorldTheme.h"
#include "game/progress/LevelConfig.h"

namespace Havlora {

// The world's effects that start from the brush head: the beam, the projectiles and the marker.
class ToothbrushTemplates {
public:
    static constexpr const char* BeamObjectName = "Beam";

    ToothbrushTemplates() = delete;

    static LevelConfig::ToothbrushTemplates_t Make(const WorldTheme& theme);

    // The brush-head effect whose "Beam" child carries the particle system.
    static engine::Prefab BeamEffect(const WorldTheme& theme);
    // A TovixProjectile with its flying visual and explosion.
    static engine::Prefab Projectile(const WorldTheme& theme);
};

} // namespace Havlora
