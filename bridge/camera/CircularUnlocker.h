#pragma once

#include "engine/scene/Component.h"

namespace Havlora {

// The face lock: the child holds the head in a circle on screen to open it. For now it holds
// only the circle's placement, which the camera effect sets from the saved calibration; the
// lock itself (timer, gauge, hints and events) comes with the game.
class CircularUnlocker : public engine::Component {
public:
    // Scale of the circle's radius, and the offset of its centre, in interface units.
    float percentRadius = 1;
    float posX = 0;
    float posY = 0;
};

} // namespace Havlora
