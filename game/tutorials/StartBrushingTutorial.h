#pragma once

#include "engine/core/Subscription.h"
#include "engine/math/Vector.h"
#include "game/tutorials/TovixTutorialObject.h"

namespace Havlora {

// First tutorial step: waits until the camera has seen the brush base for a little while.
// Hides the effects and projectiles while it waits.
class StartBrushingTutorial : public TovixTutorialObject {
public:
    // Seconds of brush-base sight needed, exceeded strictly.
    static constexpr float TimeToDetect = 0.2f;

    // One camera report of the brush base (corner and size); a zero size is no sighting.
    void OnToothbrushBasePositionHandler(engine::Vector2 position, engine::Vector2 size);
    // The connected toothbrush started: the step is over at once.
    void OnUlvoStartRunningHandler();

    float Timer() const { return timer_; }
    bool IsDone() const { return done_; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Shows the effects again and says so once; later reports arrive until the step is removed.
    void Finish();

    float timer_ = 0;
    bool done_ = false;
    engine::Subscription baseSubscription_;
};

} // namespace Havlora
