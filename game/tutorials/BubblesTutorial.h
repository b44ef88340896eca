#pragma once

#include <vector>

#include "bridge/device/UlvoToothbrushZone.h"
#include "bridge/tracking/ToothbrushPosition.h"
#include "engine/Forward.h"
#include "engine/core/Subscription.h"
#include "game/tutorials/TovixTutorialObject.h"

namespace Havlora {

class ToothFoamBubbles;

// Tutorial step in which the foam follows the brush around the mouth, with the monsters and
// projectiles hidden; at its end the objective zone gets its attacked foam back.
class BubblesTutorial : public TovixTutorialObject {
public:
    void OnToothbrushPositionHandler(ToothbrushPosition position);
    void OnToothbrushPositionHandler(UlvoToothbrushZone zone);
    // Restores the game's look and says the step is done; only the first call does anything.
    void EndTutorial();

    // The scene's foam feedbacks, found when the step was made; gone ones are skipped.
    std::vector<ToothFoamBubbles*> Bubbles() const;
    // The foam that was attacked when the step started; null when none was.
    ToothFoamBubbles* LastActive() const;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<engine::ComponentHandle<ToothFoamBubbles>> bubbles_;
    engine::ComponentHandle<ToothFoamBubbles> lastActive_;
    bool done_ = false;
    engine::Subscription positionSubscription_;
};

} // namespace Havlora
