#pragma once

#include "engine/Forward.h"
#include "engine/math/Vector.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
}

namespace TovixApp {

// Shakes a UI element sideways to mark a wrong entry: right, left, right, left, then back to
// rest, within half a second. The element moves by its rectangle's anchored position (where the
// UI lays it out), a share of the way to its target at each fixed step.
class ErrorFeedback : public engine::Component {
public:
    // Seconds after the start at which the rest position is recorded, once the layout settled.
    static constexpr float restDelay = 0.5f;

    // Stops a shake running and starts one from the rest position. Asked before the rest
    // position was recorded, it records it first.
    void PlayError();
    // The target and the share of the way covered at each fixed step; starts nothing.
    void MoveObj(float x, float y, float time);
    bool IsShaking() const { return canMove; }

    engine::ComponentHandle<engine::RectTransform> objRect;
    float posXinit = 0;
    float posYinit = 0;
    float timeToMoveBase = 0.1f;
    float distance = 22;
    engine::Vector2 newPos;
    bool canMove = false;
    float timeToMove = 0;

protected:
    void Start() override;
    // One fixed-rate step of the motion.
    void FixedUpdate() override;

private:
    void RecordRestPosition();
    engine::Routine RecordRestPositionLater();
    engine::Routine Shake();

    bool restRecorded_ = false;
    engine::RoutineId shake_ = 0;
};

} // namespace TovixApp
