/*
 * Binds the animation event names to handlers that update animator flags on the monster and its
 * parts, then tell the enemy where it has a reaction. Awake registers the names and Start finds
 * the enemy; until then, or once it is gone, the flags still change but no enemy is called. Attack
 * and hit exclude each other on the parts: the Begin of one lowers the other's flag.
 */
#include "game/enemies/monstersEvent.h"

#include <functional>
#include <utility>

#include "engine/scene/SceneObject.h"
#include "game/enemies/TovixEnemy.h"

namespace Havlora {

void monstersEvent::Awake() {
    const std::pair<const char*, void (monstersEvent::*)()> events[] = {
        {"OnSpawnBegin", &monstersEvent::OnSpawnBegin},
        {"OnSpawnEnd", &monstersEvent::OnSpawnEnd},
        {"OnAttackBegin", &monstersEvent::OnAttackBegin},
        {"OnAttackEnd", &monstersEvent::OnAttackEnd},
        {"OnHitBegin", &monstersEvent::OnHitBegin},
        {"OnHitEnd", &monstersEvent::OnHitEnd},
        {"OnDeathBegin", &monstersEvent::OnDeathBegin},
        {"OnDeathEnd", &monstersEvent::OnDeathEnd},
        {"displayAttackSprite", &monstersEvent::displayAttackSprite},
        {"hideAttackSprite", &monstersEvent::hideAttackSprite},
    };
    for (const auto& event : events) {
        // The handler is copied into the lambda because the table is a local of Awake; the
        // message's text is ignored.
        RegisterMessage(event.first,
                        [this, handler = event.second](const std::string&) { std::invoke(handler, this); });
    }
    // Loop events carry nothing to do, but the animations send them.
    for (const char* name : {"OnSpawnLoop", "OnAttackLoop", "OnHitLoop", "OnDeathLoop"}) {
        RegisterMessage(name, [](const std::string&) {});
    }
}

// Looks at the direct parent only, so an enemy placed higher up is not found.
void monstersEvent::Start() {
    if (engine::SceneObject* parent = Object().Parent()) {
        if (TovixEnemy* enemy = parent->GetComponent<TovixEnemy>()) {
            enemyScript_ = enemy->WeakFromThis<TovixEnemy>();
        }
    }
}

engine::Animator* monstersEvent::MonsterAnimator() const {
    return Object().GetComponent<engine::Animator>();
}

void monstersEvent::SetMonsterBool(const std::string& key, bool value) const {
    if (engine::Animator* animator = MonsterAnimator()) {
        animator->SetBool(key, value);
    }
}

void monstersEvent::setPauseAnimationEnemyParts(float speed) {
    for (const auto& handle : EnemyParts) {
        if (auto part = handle.lock()) {
            part->speed = speed;
        }
    }
}

void monstersEvent::setAnimationEnemyParts(const std::string& key, bool value) {
    if (EnemyParts.empty()) {
        return;
    }
    // With the monster at speed 0, a part gets 0 first and then its flag, so it changes state only
    // once it has a speed again. Without an animator here, parts keep their own speed.
    if (engine::Animator* animator = MonsterAnimator()) {
        setPauseAnimationEnemyParts(animator->speed);
    }
    for (const auto& handle : EnemyParts) {
        if (auto part = handle.lock()) {
            part->SetBool(key, value);
        }
    }
}

void monstersEvent::OnSpawnBegin() {
    setAnimationEnemyParts("spawn", true);
}

// The monster's flag falls before the enemy is told, so the enemy's reaction runs with spawn
// already over; the parts follow last.
void monstersEvent::OnSpawnEnd() {
    SetMonsterBool("spawn", false);
    if (TovixEnemy* enemy = EnemyScript()) {
        enemy->OnSpawnAnimationEnd();
    }
    setAnimationEnemyParts("spawn", false);
}

// An attack overrides a hit in progress: hit is lowered on the monster and the parts before the
// enemy reacts.
void monstersEvent::OnAttackBegin() {
    SetMonsterBool("attack", true);
    setAnimationEnemyParts("attack", true);
    SetMonsterBool("hit", false);
    setAnimationEnemyParts("hit", false);
    if (TovixEnemy* enemy = EnemyScript()) {
        enemy->OnAttackAnimation();
    }
}

void monstersEvent::OnAttackEnd() {
    SetMonsterBool("attack", false);
    setAnimationEnemyParts("attack", false);
}

// Raises hit on the parts only; the monster's own hit flag is left as it is, while its attack flag
// is lowered.
void monstersEvent::OnHitBegin() {
    SetMonsterBool("attack", false);
    setAnimationEnemyParts("attack", false);
    setAnimationEnemyParts("hit", true);
}

void monstersEvent::OnHitEnd() {
    SetMonsterBool("hit", false);
    setAnimationEnemyParts("hit", false);
    if (TovixEnemy* enemy = EnemyScript()) {
        enemy->OnHitAnimationEnd();
    }
}

// Passed to the parts alone, and no handler here lowers death again.
void monstersEvent::OnDeathBegin() {
    setAnimationEnemyParts("death", true);
}

void monstersEvent::OnDeathEnd() {
    if (TovixEnemy* enemy = EnemyScript()) {
        enemy->OnDeathAnimationEnd();
    }
}

void monstersEvent::ShowAttack(bool visible) const {
    for (const auto& handle : FXAttack) {
        if (auto fx = handle.lock()) {
            fx->SetActive(visible);
        }
    }
}

void monstersEvent::displayAttackSprite() {
    ShowAttack(true);
}

void monstersEvent::hideAttackSprite() {
    ShowAttack(false);
}

} // namespace Havlora
