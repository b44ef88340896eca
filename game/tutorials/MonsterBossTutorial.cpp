/*
 * Plays the boss step as one routine that runs from Start to the end whatever the child does.
 * Start readies the scene, then Step2 walks through explanation, hint, death, mask and clean-up,
 * and each wait sets the moment of the next part: hint at 2 seconds, death at 8, mask at 10.5,
 * face at 13.5. Objects needed after a wait are held by handle and locked again, since they may be
 * gone by then.
 */
#include "game/tutorials/MonsterBossTutorial.h"

#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/enemies/TovixEnemy.h"
#include "game/session/GameDataManager.h"
#include "game/teeth/Tooth.h"

namespace Havlora {

namespace {

void Show(const engine::ObjectHandle& object, bool shown) {
    if (auto target = object.lock()) {
        target->SetActive(shown);
    }
}

} // namespace

void MonsterBossTutorial::Start() {
    FillFromScene();
    SetProjectilesHidden(true);
    Show(Explication1, true);
    Show(Explication2, false);
    FindLastActiveAndUnpause();
    StartRoutine(Step2());
}

engine::Routine MonsterBossTutorial::Step2() {
    ListenToBrush();
    co_await engine::WaitForSeconds(ExplanationTime);

    Show(Explication1, false);
    Show(Explication2, true);
    // This call sets the enemy that EnemyInstance returns below, so it has to come before the boss
    // is read.
    ShowHintOnActiveSpawner();
    co_await engine::WaitForSeconds(HintTime);

    MaskPtr mask;
    engine::ComponentHandle<Tooth> tooth;
    if (TovixEnemy* boss = EnemyInstance()) {
        boss->ForceNoEvent = true;
        // Mask and tooth are taken before the boss is made to die, because after the death wait
        // there may be no boss to ask.
        mask = boss->HatMask();
        if (Tooth* found = boss->Object().GetComponentInParent<Tooth>()) {
            tooth = found->WeakFromThis<Tooth>();
        }
        RemoveHint();
        boss->Die();
    } else {
        // No boss to show: no hint and no death, but the mask is still the child's.
        mask = KnownBossMask();
    }
    co_await engine::WaitForSeconds(DeathTime);

    if (auto shown = Explication2.lock()) {
        if (engine::SceneObject* panel = shown->Parent()) {
            panel->SetActive(false);
        }
        shown->SetActive(false);
    }
    awardedMask_ = mask;
    // The mask is remembered above even without a data manager, so it can still be put on the
    // face.
    if (GameDataManager* data = GameDataManager::Instance(); data != nullptr && mask != nullptr) {
        data->UnlockMaskObject(mask);
    }
    if (auto toothObject = tooth.lock()) {
        if (auto real = toothObject->RealTransform.lock()) {
            ShowMaskEffect(toothObject->position, *real);
        }
    }
    co_await engine::WaitForSeconds(MaskEffectTime);

    PutMaskOnFace();
    ClearTutorial();
}

// The boss mask of the world being played comes first; the other lookup serves when that gives
// none.
MonsterBossTutorial::MaskPtr MonsterBossTutorial::KnownBossMask() {
    const GameDataManager* data = GameDataManager::Instance();
    if (data == nullptr) {
        return nullptr;
    }
    if (MaskPtr mask = data->BossMaskOfPlayedWorld()) {
        return mask;
    }
    return data->GetMaskByUnavailable();
}

void MonsterBossTutorial::ShowMaskEffect(ToothbrushPosition position, engine::SceneObject& parent) {
    const engine::Prefab* effect = nullptr;
    switch (position) {
    case ToothbrushPosition::BAS_GAUCHE:
    case ToothbrushPosition::BAS_DROITE:
        effect = &MaskEffect;
        break;
    case ToothbrushPosition::HAUT_GAUCHE:
    case ToothbrushPosition::HAUT_DROITE:
        effect = &MaskEffectTop;
        break;
    default:
        return; // the front teeth show none
    }
    if (*effect) {
        maskEffectInstance_ = (*effect)(parent).Handle();
    }
}

void MonsterBossTutorial::PutMaskOnFace() const {
    engine::SceneObject* layer = GetEngine().FindWithTag(MaskLayerTag);
    if (layer == nullptr || awardedMask_ == nullptr) {
        return; // won all the same, only not shown
    }
    ARMasks& shown = awardedMask_->Instantiate(*layer);
    if (shown.Initialize()) {
        shown.DisplayAllMask();
    }
}

void MonsterBossTutorial::ClearTutorial() {
    if (cleared_) {
        return;
    }
    // Set before TutorialDone, whose listeners may call back into this step; a second call then
    // returns at once.
    cleared_ = true;
    if (auto effect = maskEffectInstance_.lock()) {
        GetEngine().Destroy(*effect);
    }
    SetProjectilesHidden(false);
    PauseEnemy();
    TutorialDone();
}

} // namespace Havlora
