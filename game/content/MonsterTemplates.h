#pragma once

#include <memory>

#include "engine/animation/AnimatorController.h"
#include "engine/scene/Prefab.h"
#include "game/content/WorldTheme.h"
#include "game/enemies/MonsterAudioConfig.h"
#include "game/enemies/TovixEnemy.h"

namespace Havlora {

class EnemiesFeedback;

// The world's monsters, its boss and the mask-win effects, as an EnemiesFeedback template.
class MonsterTemplates {
public:
    // Animation lengths, in seconds.
    static constexpr float SpawnLength = 0.5f;
    static constexpr float AttackLength = 0.8f;
    static constexpr float HitLength = 0.4f;
    static constexpr float DeathLength = 0.6f;

    MonsterTemplates() = delete;

    static std::shared_ptr<EnemiesFeedback> EnemiesTemplate(const WorldTheme& theme);

    // Spawn, attack, hit and death on the bools of the same names; their events reach the
    // monster's monstersEvent, which leads the monster through its life.
    static std::shared_ptr<const engine::AnimatorController> Controller(float deathLength = DeathLength);
    static TovixEnemy::Template Monster(const WorldTheme& theme, TovixEnemy::EnemyType type);
    static MonsterAudioConfig Clips(const WorldTheme& theme, const std::string& monster);
    // An object carrying a TovixEnemyAudioConfig and its five sources.
    static engine::Prefab AudioTemplate(const std::string& monster);
    static engine::Prefab RootMaskEffect(const WorldTheme& theme, const std::string& corner);
};

} // namespace Havlora
