/*
 * Ties the enemy of a zone to the phases of its brushing objective. The phase callbacks switch
 * isActive_, and a change goes through Activate, which either spawns an enemy or sends away the
 * one this feedback placed. Feedbacks of the same zone coordinate by looking for an enemy on the
 * teeth before placing one, and share the static boss count. A boss's death comes back through
 * OnBossDeath, which marks the win on the game and starts the delayed mask reveal.
 */
#include "game/enemies/EnemiesFeedback.h"

#include <string>

#include "core/logging/MobileDebugView.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/loop/TovixGame.h"
#include "game/progress/ResourcesBank.h"
#include "game/session/GameDataManager.h"
#include "game/teeth/Tooth.h"

namespace Havlora {

bool EnemiesFeedback::Initialize() {
    if (!ToothFeedback::Initialize()) {
        return false;
    }
    // The layer is optional; without it RevealMask makes a holder object of its own.
    if (engine::SceneObject* layer = GetEngine().FindWithTag(MaskLayerTag)) {
        maskParent_ = layer->Handle();
    }
    // Called directly because SetIsActive would return at once for an unchanged value.
    Activate(isActive_);
    nbSpawnBoss = 0;
    return true;
}

// Acts on changes alone, so two active phases in a row do not try to spawn twice, and two inactive
// ones do not send the enemy away twice.
void EnemiesFeedback::SetIsActive(bool value) {
    if (value == isActive_) {
        return;
    }
    isActive_ = value;
    Activate(value);
}

void EnemiesFeedback::SetEnemyInstance(TovixEnemy* enemy) {
    enemyInstance_ =
        enemy != nullptr ? enemy->WeakFromThis<TovixEnemy>() : engine::ComponentHandle<TovixEnemy>();
}

void EnemiesFeedback::OnNormalBegin(const Info& info) {
    ToothFeedback::OnNormalBegin(info);
    SetIsActive(false);
}

void EnemiesFeedback::OnActiveBegin(const Info& info) {
    ToothFeedback::OnActiveBegin(info);
    // The timer restarts when the feedback was off. If it was already active, the progress towards
    // the next hit is kept.
    if (!isActive_) {
        SetIsActive(true);
        Timer = 0;
    }
}

void EnemiesFeedback::OnBrushingBegin(const Info& info) {
    ToothFeedback::OnBrushingBegin(info);
    // Entering this phase sends the enemy away; hits are dealt in the completing phase.
    SetIsActive(false);
}

void EnemiesFeedback::OnCompletingBegin(const Info& info) {
    ToothFeedback::OnCompletingBegin(info);
    // The timer goes on: a short trip out of the zone keeps the second under way.
    SetIsActive(true);
}

// Adds up frame time and deals at most one hit per frame. The excess over a second is dropped:
// with frames of 0.4 s the timer reads 0.4, 0.8, 1.2, so the hit lands after 1.2 s.
void EnemiesFeedback::OnCompletingLoop(const Info& info) {
    ToothFeedback::OnCompletingLoop(info);
    Timer += GetEngine().GetTime().deltaTime;
    if (Timer >= 1.0f) {
        Timer = 0;
        if (TovixEnemy* enemy = EnemyInstance()) {
            enemy->Brushing();
        }
    }
}

// When switched off, the enemy leaves the pausables first and then dies unless it is already dead.
// The handle is cleared at once, although the enemy stays in the scene until its death animation
// ends.
void EnemiesFeedback::Activate(bool isActive) {
    if (isActive) {
        Spawn();
        return;
    }
    if (auto enemy = enemyInstance_.lock()) {
        RemovePausable(std::weak_ptr<ITovixPausable>(enemy));
        if (!enemy->IsAlreadyDead()) {
            enemy->Die();
        }
    }
    enemyInstance_.reset();
}

// Empty when there is no objective or it has no teeth list; teeth that are gone are skipped. The
// raw pointers do not keep the teeth alive, so use them at once and do not store them.
std::vector<Tooth*> EnemiesFeedback::ObjectiveTeeth() const {
    std::vector<Tooth*> teeth;
    const BrushObjective* objective = Objectif();
    if (objective == nullptr || !objective->Teeth()) {
        return teeth;
    }
    for (const auto& handle : *objective->Teeth()) {
        if (auto tooth = handle.lock()) {
            teeth.push_back(tooth.get());
        }
    }
    return teeth;
}

Tooth* EnemiesFeedback::RandomTooth() const {
    const std::vector<Tooth*> teeth = ObjectiveTeeth();
    if (teeth.empty()) {
        return nullptr;
    }
    // Relies on Range leaving out its upper end: for three teeth it is called with 0 and 3, and
    // index 3 would be out of bounds.
    return teeth[static_cast<std::size_t>(GetEngine().Rng().Range(0, static_cast<int>(teeth.size())))];
}

void EnemiesFeedback::Spawn() {
    // With false, an enemy that is still leaving counts too, so a new one is not placed on top of
    // a running death animation.
    if (checkIfEnemyisOn(false)) {
        return; // a sibling feedback of the zone placed it
    }
    bool boss = false;
    // The count is shared by all feedbacks, so once one of them has placed a boss the others stop
    // asking for it.
    if (nbSpawnBoss <= 0) {
        if (GameDataManager* data = GameDataManager::Instance()) {
            boss = data->ShouldDisplayBoss();
        }
    }
    // A null tooth also covers a missing objective, which makes the Objectif() dereference below
    // valid. Keep this check ahead of it.
    Tooth* tooth = RandomTooth();
    if (tooth == nullptr) {
        return;
    }
    // The centre zone draws a MonsterType3 even when a boss is due. The boss count then stays at
    // 0, so another zone can still bring the boss.
    const TovixEnemy::Template* chosen = Objectif()->BrushPosition() == ToothbrushPosition::CENTER
                                             ? GetRandomEnemy(EnemyType::MonsterType3)
                                             : GetRandomEnemy(boss);
    if (chosen == nullptr) {
        return;
    }
    auto* enemy = chosen->Build(tooth->Object()).GetComponent<TovixEnemy>();
    if (enemy == nullptr) {
        MobileDebugView::LogError("EnemiesFeedback: the enemy template builds no TovixEnemy");
        return;
    }
    SetEnemyInstance(enemy);
    currentEnemyType_ = enemy->Type();
    AddPausable(enemy->WeakFromThis<TovixEnemy>());
    // Tests the enemy actually built and not the boss flag, because GetRandomEnemy may have
    // answered a boss request with an ordinary monster.
    if (currentEnemyType_ == EnemyType::BossType1) {
        ++nbSpawnBoss;
        GameDataManager* data = GameDataManager::Instance();
        enemy->AddHatElement(data != nullptr ? data->GetMaskByUnavailable() : nullptr);
        bossDeath_ = enemy->OnDeath().Connect(*this, &EnemiesFeedback::OnBossDeath);
        if (data != nullptr) {
            data->BossSpawn();
        }
    }
    // Raised last, so listeners find the type, the hat and the boss count already set.
    onEnemyPlaced_.Raise(*enemy);
}

// The text in wanted is used for the log alone and plays no part in the choice.
const TovixEnemy::Template* EnemiesFeedback::Draw(const std::vector<const TovixEnemy::Template*>& fitting,
                                                  const std::string& wanted) {
    if (fitting.empty()) {
        MobileDebugView::LogError("EnemiesFeedback: EnemiesPrefab holds no " + wanted);
        return nullptr;
    }
    return fitting[static_cast<std::size_t>(GetEngine().Rng().Range(0, static_cast<int>(fitting.size())))];
}

// MonsterType3 entries land in neither list. A boss request falls back to ordinary monsters when
// the bank refuses it, but if the boss is allowed and none is configured, the result is null. The
// pointers lead into EnemiesPrefab and become invalid if that vector changes.
const TovixEnemy::Template* EnemiesFeedback::GetRandomEnemy(bool forceBoss) {
    std::vector<const TovixEnemy::Template*> bosses;
    std::vector<const TovixEnemy::Template*> monsters;
    for (const auto& entry : EnemiesPrefab) {
        if (entry.MonsterType == EnemyType::BossType1) {
            bosses.push_back(&entry);
        } else if (entry.MonsterType == EnemyType::MonsterType1 ||
                   entry.MonsterType == EnemyType::MonsterType2) {
            monsters.push_back(&entry);
        }
    }
    if (forceBoss) {
        // Without a save to read, nothing forbids the boss.
        ResourcesBank* bank = ResourcesBank::Instance();
        if (bank == nullptr || bank->CanAddBoss(bank->GameSaveData())) {
            return Draw(bosses, "boss (BossType1)");
        }
    }
    return Draw(monsters, "MonsterType1 or MonsterType2");
}

const TovixEnemy::Template* EnemiesFeedback::GetRandomEnemy(EnemyType type) {
    std::vector<const TovixEnemy::Template*> fitting;
    for (const auto& entry : EnemiesPrefab) {
        if (entry.MonsterType == type) {
            fitting.push_back(&entry);
        }
    }
    return Draw(fitting, "enemy of type " + std::to_string(static_cast<int>(type)));
}

// True skips enemies that are leaving; false counts them as present.
bool EnemiesFeedback::checkIfEnemyisOn(bool withMonsterLeaveAnimation) const {
    for (Tooth* tooth : ObjectiveTeeth()) {
        for (const TovixEnemy* enemy : tooth->Object().GetComponentsInChildren<TovixEnemy>()) {
            if (!withMonsterLeaveAnimation || !enemy->monsterLeave) {
                return true;
            }
        }
    }
    return false;
}

// Runs when the boss leaves by any route, since Die raises the event for a defeat and a departure
// alike. TovixEnemy unlocks the hat before it raises the event, so the unlocked mask read here
// tells the two apart.
void EnemiesFeedback::OnBossDeath(MaskPtr mask) {
    Tooth* tooth = RandomTooth();
    Tooth* parentTooth = RandomTooth();
    GameDataManager* data = GameDataManager::Instance();
    const MaskPtr won = data != nullptr ? data->GetUnlockMask() : nullptr;
    engine::SceneObject* gameObject = GetEngine().Find("TovixGame");
    TovixGame* game = gameObject != nullptr ? gameObject->GetComponent<TovixGame>() : nullptr;
    if (won == nullptr) {
        return; // the boss left alive
    }
    if (game == nullptr) {
        MobileDebugView::LogError("EnemiesFeedback: no TovixGame to record the won mask");
        return;
    }
    // The event can arrive again for the same boss, as Die may run both from Brushing and at the
    // end of the hit animation. Once the flag is set, later calls stop here.
    if (game->maskIsUnlock) {
        return;
    }
    auto parent = parentTooth != nullptr ? parentTooth->RealTransform.lock() : nullptr;
    if (parent && tooth != nullptr) {
        game->maskIsUnlock = true;
        ShowMaskEffect(*tooth, *parent);
    }
    // The reveal starts even when no effect could be placed.
    StartRoutine(RevealMask(std::move(mask)));
}

// The position of tooth selects the effect, while parent is the object it is attached to. The
// instance is kept so that RevealMask can remove it.
void EnemiesFeedback::ShowMaskEffect(const Tooth& tooth, engine::SceneObject& parent) {
    const engine::Prefab* effect = nullptr;
    switch (tooth.position) {
    case ToothbrushPosition::HAUT_GAUCHE:
        effect = &RootMaskTopLeft;
        break;
    case ToothbrushPosition::HAUT_DROITE:
        effect = &RootMaskTopRight;
        break;
    case ToothbrushPosition::BAS_GAUCHE:
        effect = &RootMaskLeft;
        break;
    case ToothbrushPosition::BAS_DROITE:
        effect = &RootMaskRight;
        break;
    default:
        return; // the front teeth show no effect
    }
    if (*effect) {
        maskEffectInstance_ = (*effect)(parent).Handle();
    }
}

// The mask is taken by value because the routine is still running long after its caller has
// returned. The effect is removed before the mask check, so it disappears even when there is no
// mask to show.
engine::Routine EnemiesFeedback::RevealMask(MaskPtr mask) {
    co_await engine::WaitForSeconds(MaskRevealDelay);
    if (auto effect = maskEffectInstance_.lock()) {
        GetEngine().Destroy(*effect);
    }
    if (!mask) {
        co_return;
    }
    auto parent = maskParent_.lock();
    // Without a mask layer the mask goes under a new root object named after its ID.
    engine::SceneObject& holder = parent ? *parent : GetEngine().CreateObject(mask->ID());
    ARMasks& shown = mask->Instantiate(holder);
    if (shown.Initialize()) {
        shown.DisplayAllMask();
    }
}

} // namespace Havlora
