#pragma once

#include <string>
#include <vector>

#include "engine/Forward.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Component.h"

namespace Havlora {

class TovixEnemy;

// Sits on the monster's animated object (a child of the enemy's object): turns the events of
// its animations into calls on the enemy and keeps the separately animated parts in step.
class monstersEvent : public engine::Component {
public:
    // Shown while the monster attacks.
    std::vector<engine::ObjectHandle> FXAttack;
    std::vector<engine::ComponentHandle<engine::Animator>> EnemyParts;

    // The enemy on the parent object, found at start; null before or once gone.
    TovixEnemy* EnemyScript() const { return enemyScript_.lock().get(); }

    // Every part takes that speed.
    void setPauseAnimationEnemyParts(float speed);
    // Parts first take the monster's current speed, so parts started while it is frozen stay frozen.
    void setAnimationEnemyParts(const std::string& key, bool value);

    void OnSpawnBegin();
    void OnSpawnEnd();
    void OnAttackBegin();
    void OnAttackEnd();
    void OnHitBegin();
    void OnHitEnd();
    void OnDeathBegin();
    void OnDeathEnd();
    void displayAttackSprite();
    void hideAttackSprite();

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Animator* MonsterAnimator() const;
    void SetMonsterBool(const std::string& key, bool value) const;
    void ShowAttack(bool visible) const;

    engine::ComponentHandle<TovixEnemy> enemyScript_;
};

} // namespace Havlora
