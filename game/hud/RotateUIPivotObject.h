#pragma once

#include "engine/Forward.h"
#include "engine/scene/Component.h"

namespace Havlora {

// Turns its own rectangle about the z axis: a needle on a dial.
class RotateUIPivotObject : public engine::Component {
public:
    float Angle() const { return _angle; }
    // Degrees, kept within one turn with the sign of the value (450 shows 90, -30 stays -30).
    void Angle(float value);

protected:
    void Start() override;

private:
    float _angle = 0;
    engine::ComponentHandle<engine::RectTransform> _rect;
};

} // namespace Havlora
