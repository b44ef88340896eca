#pragma once

#include "engine/ui/AspectRatioFitter.h"

namespace TovixApp {

// An aspect-ratio fitter that keeps the screen's own ratio, so a round avatar frame stays round
// whatever the device's shape.
class UIRatioByDevice : public engine::AspectRatioFitter {
public:
    // The ratio becomes the screen's width / height and is applied at once; nothing without a
    // screen of some size.
    void SetAspectRatio();

protected:
    void Awake() override { SetAspectRatio(); }
};

} // namespace TovixApp
