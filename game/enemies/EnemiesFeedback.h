#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/utils/ComponentTools.h"
#include "engine/Forward.h"
#include "engine/core/Subscription.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Prefab.h"
#include "game/enemies/TovixEnemy.h"
#include "game/teeth/ToothFeedback.h"

namespace Havlora {

// Editor-set fields of EnemiesFeedback, copied onto every tooth at game start.
struct EnemiesFeedbackFields {
    // The world's monsters and its boss: at least one MonsterType1 or MonsterType2, one
    // MonsterType3 (front teeth) and the boss.
    std::vector<TovixEnemy::Template> EnemiesPrefab;
    // Mask-win effects for a tooth of BAS_GAUCHE, BAS_DROITE, HAUT_GAUCHE and HAUT_DROITE.
    engine::Prefab RootMaskLeft;
    engine::Prefab RootMaskRight;
    engine::Prefab RootMaskTopLeft;
    engine::Prefab RootMaskTopRight;
};

// Places a monster (or once per game the boss) on a tooth of the objective zone, hits it once
// per second while the zone is brushed and sends it away when the objective moves on. Every
// tooth of a zone carries one; the first to activate places the zone's enemy.
class EnemiesFeedback : public TovixCore::Copyable<EnemiesFeedback, EnemiesFeedbackFields, ToothFeedback> {
public:
    using EnemyType = TovixEnemy::EnemyType;
    using MaskPtr = TovixEnemy::MaskPtr;

    static constexpr const char* MaskLayerTag = "MaskLayer";
    static constexpr double MaskRevealDelay = 3;

    // Bosses placed in the current game; reset whenever a feedback initializes (game start).
    static inline std::int32_t nbSpawnBoss = 0;

    // Seconds towards the next hit.
    float Timer = 0;

    bool Initialize() override;

    bool IsActive() const { return isActive_; }
    // A change places or sends away the zone's enemy.
    void SetIsActive(bool value);
    EnemyType CurrentEnemyType() const { return currentEnemyType_; }
    void SetCurrentEnemyType(EnemyType type) { currentEnemyType_ = type; }
    // The enemy this feedback placed and still owns; null when none.
    TovixEnemy* EnemyInstance() const { return enemyInstance_.lock().get(); }
    void SetEnemyInstance(TovixEnemy* enemy);
    // Raised with each enemy this feedback places, before the enemy starts.
    engine::Sink<TovixEnemy&> OnEnemyPlaced() { return engine::Sink<TovixEnemy&>(onEnemyPlaced_); }
    engine::SceneObject* MaskEffectInstance() const { return maskEffectInstance_.lock().get(); }
    engine::SceneObject* MaskParent() const { return maskParent_.lock().get(); }

    void Activate(bool isActive);
    // The template drawn uniformly among those that fit; null, after logging, when none does.
    const TovixEnemy::Template* GetRandomEnemy(bool forceBoss);
    const TovixEnemy::Template* GetRandomEnemy(EnemyType type);
    // Whether a tooth of the zone carries an enemy; with the flag, one that is not leaving.
    bool checkIfEnemyisOn(bool withMonsterLeaveAnimation) const;
    void OnBossDeath(MaskPtr mask);

    void OnNormalBegin(const Info& info) override;
    void OnActiveBegin(const Info& info) override;
    void OnBrushingBegin(const Info& info) override;
    void OnCompletingBegin(const Info& info) override;
    void OnCompletingLoop(const Info& info) override;

private:
    // The live teeth of the objective, in order.
    std::vector<Tooth*> ObjectiveTeeth() const;
    Tooth* RandomTooth() const;
    const TovixEnemy::Template* Draw(const std::vector<const TovixEnemy::Template*>& fitting,
                                     const std::string& wanted);
    void Spawn();
    void ShowMaskEffect(const Tooth& tooth, engine::SceneObject& parent);
    engine::Routine RevealMask(MaskPtr mask);

    bool isActive_ = false;
    EnemyType currentEnemyType_ = EnemyType::MonsterType1;
    engine::ComponentHandle<TovixEnemy> enemyInstance_;
    engine::ObjectHandle maskEffectInstance_;
    engine::ObjectHandle maskParent_;
    engine::Subscription bossDeath_;
    engine::Event<TovixEnemy&> onEnemyPlaced_;
};

} // namespace Havlora
