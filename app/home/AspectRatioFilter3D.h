#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace TovixApp {

// Stretches a scene object along x (or y with invertAxis) by how far the screen's ratio is from
// the design ratio, in steps of 0.1, so that it covers a wider or narrower screen alike.
class AspectRatioFilter3D : public engine::Component {
public:
    // The scale factor for a screen: 1 minus the difference of the design ratio and the screen's
    // ratio rounded away from zero to one decimal, at most 1 with limitLower; 1 without a size.
    static float Factor(engine::Vector2 referenceResolution, engine::Vector2 screenSize, bool limitLower);

    bool invertAxis = false;
    bool limitLower = false;
    bool keepRatio = false;
    engine::Vector2 referenceResolution{1080, 1920};

protected:
    void OnEnable() override;
};

} // namespace TovixApp
