#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace TovixHavlora {

// Scrolls a panel up and down with a finger. In each frame in which the first touch moves, the
// panel's anchored y follows the touch's vertical movement times animationSpeed times the frame
// time, kept at or above its start y and at or below its height - 720 (the upper bound wins when
// they conflict); its x stays at the start x. With lockButtons, during such a frame the buttons
// below it take clicks only when the touch moved less than 5 units, so a drag presses none.
class UIVerticalSlideByGesture : public engine::Component {
public:
    static constexpr float visibleHeight = 720;
    static constexpr float tapMovement = 5;

    UIVerticalSlideByGesture() = default;
    explicit UIVerticalSlideByGesture(bool lock) : lockButtons(lock) {}

    bool lockButtons = false;
    engine::Vector2 _basePosition;
    float animationSpeed = 20;

protected:
    void Start() override;
    void Update() override;
};

} // namespace TovixHavlora
