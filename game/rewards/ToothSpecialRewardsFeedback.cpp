/*
 * Decides when a tooth zone gets the special reward, places it, and settles whether it is won or
 * lost. OnNormalLoop adds up time and, once per TimerLimit, runs the checks that lead to
 * SpawnReward; the static KeepGoing then stops further placements for all instances until
 * Initialize runs. A placed reward is won through OnBrushingBegin or lost through DestroyOnTimer,
 * and both report to it with Collect.
 */
#include "game/rewards/ToothSpecialRewardsFeedback.h"

#include "core/utils/GameObjectExtensions.h"
#include "core/utils/ListExtensions.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/objectives/BrushObjective.h"
#include "game/rewards/SpecialReward.h"
#include "game/session/GameDataManager.h"
#include "game/teeth/Tooth.h"

namespace Havlora {

using TovixCore::GameObjectExtensions;

namespace {

// The zone on the same side of the other jaw.
ToothbrushPosition OtherJaw(ToothbrushPosition zone) {
    switch (zone) {
    case ToothbrushPosition::HAUT_GAUCHE:
        return ToothbrushPosition::BAS_GAUCHE;
    case ToothbrushPosition::BAS_GAUCHE:
        return ToothbrushPosition::HAUT_GAUCHE;
    case ToothbrushPosition::HAUT_DROITE:
        return ToothbrushPosition::BAS_DROITE;
    case ToothbrushPosition::BAS_DROITE:
        return ToothbrushPosition::HAUT_DROITE;
    // CENTER has no counterpart and maps to itself.
    default:
        return zone;
    }
}

} // namespace

float ToothSpecialRewardsFeedback::TimerLimit() {
    const GameDataManager* data = GameDataManager::Instance();
    // Without a manager the default config supplies the zone period. A period of 10 s gives a
    // limit of 12 s.
    const float zonePeriod = data != nullptr ? data->GameConfig().TimePerZone : TovixGameConfig{}.TimePerZone;
    return zonePeriod + 2.0f;
}

bool ToothSpecialRewardsFeedback::Initialize() {
    KeepGoing = true;
    return true;
}

engine::SceneObject* ToothSpecialRewardsFeedback::RewardInstance() const {
    const auto reward = rewardInstance_.lock();
    // A handle can still lock an object already marked destroyed, so both are tested before the
    // pointer is given out.
    return reward && !reward->IsDestroyed() ? reward.get() : nullptr;
}

void ToothSpecialRewardsFeedback::OnNormalLoop(const Info& info) {
    ToothFeedback::OnNormalLoop(info);
    timer_ += GetEngine().GetTime().deltaTime;
    if (timer_ <= TimerLimit()) {
        return;
    }
    // Restarts whether or not a reward gets placed, so a failed check waits a whole limit before
    // the next one.
    timer_ = 0;
    GameDataManager* data = GameDataManager::Instance();
    // In this order: the spawnable check is a fresh draw.
    if (KeepGoing && data != nullptr && data->IsSpecialRewardAvailable && data->IsSpecialRewardSpawnable() &&
        CheckCondition() && SpawnReward()) {
        KeepGoing = false;
    }
}

void ToothSpecialRewardsFeedback::OnBrushingBegin(const Info& info) {
    ToothFeedback::OnBrushingBegin(info);
    engine::SceneObject* reward = RewardInstance();
    if (reward == nullptr) {
        return;
    }
    // The pending fade is cancelled before the reward is collected, and the handle is dropped
    // afterwards so a later brushing start finds nothing to collect.
    if (destroyRoutine_) {
        StopRoutine(*destroyRoutine_);
        destroyRoutine_.reset();
    }
    GameObjectExtensions::DoWithComponent<SpecialReward>(*reward,
                                                         [](SpecialReward& found) { found.Collect(true); });
    rewardInstance_.reset();
}

bool ToothSpecialRewardsFeedback::CheckCondition() const {
    const BrushObjective* objective = Objectif();
    if (objective == nullptr) {
        return false;
    }
    const ToothbrushPosition zone = objective->BrushPosition();
    const ToothbrushPosition target = objective->CurrentObjectivePosition();
    if (zone == target) {
        return false;
    }
    if (target == ToothbrushPosition::CENTER) {
        return true;
    }
    // With the objective at HAUT_GAUCHE, HAUT_DROITE and BAS_DROITE pass, while CENTER and
    // BAS_GAUCHE, the same side of the other jaw, do not. When the objective is CENTER, any other
    // zone has already passed above.
    return zone != ToothbrushPosition::CENTER && zone != OtherJaw(target);
}

bool ToothSpecialRewardsFeedback::SpawnReward() {
    const BrushObjective* objective = Objectif();
    if (objective == nullptr || !objective->Teeth() || objective->Teeth()->empty()) {
        return false;
    }
    const ToothbrushPosition zone = objective->BrushPosition();
    const bool top = zone == ToothbrushPosition::HAUT_GAUCHE || zone == ToothbrushPosition::HAUT_DROITE;
    const bool bottom = zone == ToothbrushPosition::BAS_GAUCHE || zone == ToothbrushPosition::BAS_DROITE;
    const engine::Prefab& rewardTemplate = top ? TopRewardObject : BottomRewardObject;
    // CENTER is neither top nor bottom, so it is turned away here even though the line above
    // picked the bottom template for it.
    if ((!top && !bottom) || !rewardTemplate) {
        return false;
    }
    const auto tooth =
        TovixCore::ListExtensions::GetRandomItem(*objective->Teeth(), GetEngine().Rng()).lock();
    // The list holds weak references, so the drawn tooth may be gone. Returning false leaves
    // KeepGoing set and a later check tries again.
    if (!tooth) {
        return false;
    }
    const auto realTransform = tooth->RealTransform.lock();
    engine::SceneObject& parent = realTransform ? *realTransform : tooth->Object();
    engine::SceneObject& reward = rewardTemplate(parent);
    rewardInstance_ = reward.Handle();

    // Only these two zones need mirroring: the top left one flips the child sprites, the bottom
    // right one the root's own sprite. The other two use their template as it is.
    if (zone == ToothbrushPosition::HAUT_GAUCHE) {
        GameObjectExtensions::DoWithComponent<SpecialReward>(
            reward, [](SpecialReward& found) { found.RevertChildReward(); });
    } else if (zone == ToothbrushPosition::BAS_DROITE) {
        GameObjectExtensions::DoWithComponent<SpecialReward>(
            reward, [](SpecialReward& found) { found.RevertReward(); });
    }
    if (GameDataManager* data = GameDataManager::Instance()) {
        data->RewardCurrentlyAvailable();
    }
    // The reward stays for half the limit, so 6 s when the limit is 12 s.
    destroyRoutine_ = StartRoutine(DestroyOnTimer(TimerLimit() * 0.5f));
    return true;
}

engine::Routine ToothSpecialRewardsFeedback::DestroyOnTimer(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // The routine is past its wait, so its id is cleared and OnBrushingBegin will not try to stop
    // it. The reward's handle stays; if brushing starts during the disappear animation, the
    // reward's Lock ignores the late win.
    destroyRoutine_.reset();
    if (engine::SceneObject* reward = RewardInstance()) {
        GameObjectExtensions::DoWithComponent<SpecialReward>(
            *reward, [](SpecialReward& found) { found.Collect(false); });
    }
}

} // namespace Havlora
