/*
 * Provides the operations of a tutorial step about an enemy: finding the scene's spawners and
 * foam, hinting at the active spawner, following the brush and pausing the enemy. FillFromScene
 * has to run before FindLastActiveAndUnpause and ShowHintOnActiveSpawner, because both walk the
 * lists it fills. Those two record the foam and enemy that the brush handler and PauseEnemy use
 * later. ListenToBrush opens the brush subscription and OnDisable closes it.
 */
#include "game/tutorials/EnemyTutorialStep.h"

#include "bridge/tracking/FaceDetectionManager.h"
#include "core/utils/GameObjectExtensions.h"
#include "engine/Engine.h"
#include "game/enemies/EnemiesFeedback.h"
#include "game/enemies/TovixEnemy.h"
#include "game/render/LayerController.h"
#include "game/session/GameDataManager.h"
#include "game/teeth/Tooth.h"
#include "game/teeth/ToothFoamBubbles.h"
#include "game/tutorials/SceneComponents.h"

namespace Havlora {

namespace {

using TovixCore::GameObjectExtensions;
using FoamState = ToothFoamBubbles::FoamBubblesState;

constexpr const char* ProjectileLayer = "Projectile";

// Names the ToothbrushPosition overload explicitly, since the handler's name alone would be
// ambiguous for Connect.
constexpr void (EnemyTutorialStep::*positionHandler)(ToothbrushPosition) =
    &EnemyTutorialStep::OnToothbrushPositionHandler;

} // namespace

std::vector<EnemiesFeedback*> EnemyTutorialStep::Enemies() const {
    return LiveComponents(enemies_);
}

std::vector<ToothFoamBubbles*> EnemyTutorialStep::Bubbles() const {
    return LiveComponents(bubbles_);
}

ToothFoamBubbles* EnemyTutorialStep::LastActive() const {
    auto bubbles = lastActive_.lock();
    return bubbles && !bubbles->IsDestroyed() ? bubbles.get() : nullptr;
}

TovixEnemy* EnemyTutorialStep::EnemyInstance() const {
    // The handle is weak, so an enemy that has died or is marked destroyed is reported as null and
    // callers simply skip it.
    auto enemy = enemyInstance_.lock();
    return enemy && !enemy->IsDestroyed() ? enemy.get() : nullptr;
}

engine::SceneObject* EnemyTutorialStep::FeedbackInstance() const {
    return feedbackInstance_.lock().get();
}

void EnemyTutorialStep::OnToothbrushPositionHandler(ToothbrushPosition position) {
    // The attacked tooth keeps its attacked foam wherever the brush is.
    if (ToothFoamBubbles* last = LastActive()) {
        last->OnActiveBegin({});
    }
    for (ToothFoamBubbles* bubbles : Bubbles()) {
        // Foam that is not attacked goes back to normal before the position test, so teeth the
        // brush has just left stop completing.
        if (bubbles->FoamState() != FoamState::Attacked) {
            bubbles->OnNormalBegin({});
        }
        GameObjectExtensions::DoWithComponent<Tooth>(*bubbles, [&](Tooth& tooth) {
            if (tooth.position == position) {
                bubbles->OnCompletingBegin({});
            }
        });
    }
}

void EnemyTutorialStep::OnToothbrushPositionHandler(UlvoToothbrushZone zone) {
    OnToothbrushPositionHandler(GameDataManager::UlvoToTovixPosition(zone));
}

void EnemyTutorialStep::OnDisable() {
    positionSubscription_.Reset();
}

void EnemyTutorialStep::FillFromScene() {
    enemies_ = FindSceneComponents<EnemiesFeedback>(GetEngine());
    bubbles_ = FindSceneComponents<ToothFoamBubbles>(GetEngine());
}

// The attacked tooth is recognised by its active spawner, not by the state of its foam. With
// several active, the last one in the list is kept; with none, lastActive_ stays unchanged.
void EnemyTutorialStep::FindLastActiveAndUnpause() {
    for (ToothFoamBubbles* bubbles : Bubbles()) {
        GameObjectExtensions::DoWithComponent<EnemiesFeedback>(*bubbles, [&](EnemiesFeedback& spawner) {
            if (spawner.IsActive()) {
                lastActive_ = bubbles->WeakFromThis<ToothFoamBubbles>();
            }
        });
        bubbles->Pause(false);
    }
}

void EnemyTutorialStep::ShowHintOnActiveSpawner() {
    for (EnemiesFeedback* spawner : Enemies()) {
        if (!spawner->IsActive()) {
            continue;
        }
        // The hint is built under the spawner's object. Without a template no hint is made, but
        // the enemy is still recorded and unpaused.
        if (Feedback) {
            feedbackInstance_ = Feedback(spawner->Object()).Handle();
        }
        TovixEnemy* enemy = spawner->EnemyInstance();
        // A spawner without an enemy clears the handle, so PauseEnemy cannot act on one recorded
        // earlier.
        enemyInstance_ =
            enemy != nullptr ? enemy->WeakFromThis<TovixEnemy>() : engine::ComponentHandle<TovixEnemy>();
        if (enemy != nullptr) {
            enemy->Pause(false);
        }
        // Only the first active spawner gets a hint, because feedbackInstance_ can track a single
        // copy for RemoveHint.
        return;
    }
}

void EnemyTutorialStep::RemoveHint() {
    // The hint may already have gone with its spawner, so the handle is locked first. After the
    // reset, calling this again does nothing.
    if (auto hint = feedbackInstance_.lock()) {
        GetEngine().Destroy(*hint);
    }
    feedbackInstance_.reset();
}

void EnemyTutorialStep::ListenToBrush() {
    // The subscription is kept in a member because the connection lasts only as long as it does.
    positionSubscription_ = FaceDetectionManager::OnToothbrushPosition.Connect(*this, positionHandler);
}

// Both directions use the same layer name, so a call with false brings back what a call with true
// has hidden.
void EnemyTutorialStep::SetProjectilesHidden(bool hidden) {
    GameObjectExtensions::DoWithComponent<LayerController>(*this, [hidden](LayerController& layers) {
        if (hidden) {
            layers.MaskLayer(ProjectileLayer);
        } else {
            layers.DisplayLayer(ProjectileLayer);
        }
    });
}

void EnemyTutorialStep::PauseEnemy() {
    if (TovixEnemy* enemy = EnemyInstance()) {
        enemy->Pause(true);
    }
}

} // namespace Havlora
