#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

// Scales a canvas designed for a reference resolution to the screen: by the width's ratio
// (match 0), the height's (match 1), or a blend of the two in between.
class CanvasScaler : public Component {
public:
    // The canvas's units per screen pixel for a screen of that size: 2 to the power of the
    // blend of log2(width ratio) and log2(height ratio) at matchWidthOrHeight (clamped to 0..1);
    // 1 when either size is empty.
    float ScaleFactor(Vector2 screenSize) const;

    Vector2 referenceResolution{800, 600};
    float matchWidthOrHeight = 0;

protected:
    void OnEnable() override {}
};

} // namespace engine
