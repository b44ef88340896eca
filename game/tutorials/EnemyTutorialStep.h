#pragma once

#include <vector>

#include "bridge/device/UlvoToothbrushZone.h"
#include "bridge/tracking/ToothbrushPosition.h"
#include "engine/Forward.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Prefab.h"
#include "game/tutorials/TovixTutorialObject.h"

namespace Havlora {

class EnemiesFeedback;
class ToothFoamBubbles;
class TovixEnemy;

// What the monster and boss steps share: the scene's spawners and foam, a hint on the shown
// enemy, the foam following the brush while the objective zone keeps its attacked foam, and the
// projectiles hidden while the step runs.
class EnemyTutorialStep : public TovixTutorialObject {
public:
    // The hint put on the shown enemy's spawner.
    engine::Prefab Feedback;

    void OnToothbrushPositionHandler(ToothbrushPosition position);
    void OnToothbrushPositionHandler(UlvoToothbrushZone zone);

    // Found when the step is filled; gone ones are skipped.
    std::vector<EnemiesFeedback*> Enemies() const;
    std::vector<ToothFoamBubbles*> Bubbles() const;
    // The foam of the tooth whose spawner was active; null when none was.
    ToothFoamBubbles* LastActive() const;
    // The enemy shown; null when no spawner was active.
    TovixEnemy* EnemyInstance() const;
    engine::SceneObject* FeedbackInstance() const;

protected:
    void OnDisable() override;

    // Enemies and bubbles from the scene.
    void FillFromScene();
    // The last foam whose spawner is active becomes lastActive; every foam runs again.
    void FindLastActiveAndUnpause();
    // The first active spawner gets the hint and gives its enemy, which may move while the game
    // is paused. Nothing without an active spawner.
    void ShowHintOnActiveSpawner();
    void RemoveHint();
    void ListenToBrush();
    void SetProjectilesHidden(bool hidden);
    void PauseEnemy();

    engine::ComponentHandle<TovixEnemy> enemyInstance_;

private:
    std::vector<engine::ComponentHandle<EnemiesFeedback>> enemies_;
    std::vector<engine::ComponentHandle<ToothFoamBubbles>> bubbles_;
    engine::ComponentHandle<ToothFoamBubbles> lastActive_;
    engine::ObjectHandle feedbackInstance_;
    engine::Subscription positionSubscription_;
};

} // namespace Havlora
