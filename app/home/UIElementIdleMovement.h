#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace TovixApp {

// Bobs the object up and down by `delta` around where it was placed, easing into each end, one
// way every `duration` seconds (at `speed` 1).
class UIElementIdleMovement : public engine::Component {
public:
    engine::Vector3 start;
    engine::Vector3 end;
    engine::Vector3 target;
    float delta = 10;
    float timer = 0;
    float duration = 2;
    float speed = 1;

protected:
    void Start() override;
    void Update() override;
};

} // namespace TovixApp
