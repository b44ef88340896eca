#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "bridge/ar/ARMasks.h"
#include "engine/Forward.h"
#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "game/enemies/MonsterAudioConfig.h"
#include "game/enemies/TovixEnemyAudioConfig.h"
#include "game/feedbacks/ITovixPausable.h"

namespace Havlora {

// A monster or the boss standing on a tooth of the objective zone. It loses a life point per
// second of brushing, and dies (killed) or leaves (alive) through one death path.
class TovixEnemy : public engine::Component, public ITovixPausable {
public:
    enum class EnemyType : std::int32_t {
        MonsterType1 = 0,
        MonsterType2 = 1,
        MonsterType3 = 2,
        BossType1 = 3
    };
    using MaskPtr = std::shared_ptr<const ARMasks>;

    // A template: its type and icon are known without building it; Build makes the enemy's
    // object tree, whose root carries the TovixEnemy.
    struct Template {
        EnemyType MonsterType = EnemyType::MonsterType1;
        engine::Prefab Build;
        // The icon menus show for this enemy; the built enemy's representation.
        std::shared_ptr<const engine::Sprite> representation;
    };

    static constexpr std::int32_t MonsterLife = 9;
    static constexpr float SoundFadeDuration = 0.3f;

    // 6 once the current profile's save counts a finished game, else 1: a child's first boss
    // falls at the first second of brushing.
    static std::int32_t MonsterBossLife();

    EnemyType MonsterType = EnemyType::MonsterType1;
    MonsterAudioConfig AudioConfig;
    // Builds an object carrying the five sound sources (TovixEnemyAudioConfig).
    engine::Prefab AudioTemplate;
    std::shared_ptr<const engine::Sprite> representation;
    // Particle effects mirrored with the tooth.
    std::vector<engine::ObjectHandle> specialEffects;
    engine::ComponentHandle<engine::Animator> MonsterAnimations;
    // Dying or leaving.
    bool monsterLeave = false;
    // Death raises no OnDeath.
    bool ForceNoEvent = false;

    // Index of the clip played last of each kind; -1 before any.
    int RandomTalkSound = -1;
    int RandomIdleSound = -1;
    int RandomHurtSound = -1;
    int RandomAttackSound = -1;
    int RandomDieSound = -1;

    EnemyType Type() const { return MonsterType; }
    std::int32_t GetLife() const { return Life; }
    bool IsAlreadyDead() const { return IsDead; }
    const MaskPtr& HatMask() const { return hatMask_; }
    const MonsterAudioConfig& AudioClips() const { return AudioConfig; }
    // Null before start or without an audio template.
    TovixEnemyAudioConfig* AudioInstance() const { return audioInstance_.lock().get(); }
    // Raised at death with the worn mask (none for a monster).
    engine::Sink<MaskPtr> OnDeath() { return engine::Sink<MaskPtr>(onDeath_); }
    // Raised with the life left when the enemy gets its life at start and each time brushing
    // takes a point, before a death that follows.
    engine::Sink<std::int32_t> OnLifeChange() { return engine::Sink<std::int32_t>(onLifeChange_); }

    // One second of brushing: one life point.
    void Brushing();
    void Hit();
    void Die();
    void AddHatElement(MaskPtr mask);
    void Equip(MaskPtr mask);
    void Pause(bool pause) override;
    void Attack();

    // Animation hooks, called by the monster's monstersEvent.
    void OnSpawnAnimationEnd();
    void OnAttackAnimation();
    void OnHitAnimationEnd();
    void OnDeathAnimationEnd();

protected:
    void Start() override;

    std::int32_t Life = 0;
    bool IsDead = false;
    MaskPtr hatMask_;
    engine::Event<MaskPtr> onDeath_;
    engine::Event<std::int32_t> onLifeChange_;

private:
    void SetUpAudio();
    void Spawn();
    void MirrorEffects();
    void SetAnimatorBool(const char* key, bool value) const;
    // Plays a clip of the list once (or looped), never the one played last of that kind; nothing
    // without clips or source.
    void PlayRandom(engine::AudioSource* source, const MonsterAudioConfig::Clips& clips, int& last,
                    bool loop = false);
    engine::Routine SoundFade(float from, float to, float duration);

    engine::ComponentHandle<TovixEnemyAudioConfig> audioInstance_;
    engine::RoutineId fade_ = 0;
};

} // namespace Havlora
