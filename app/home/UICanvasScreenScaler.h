#pragma once

#include "engine/ui/CanvasScaler.h"

namespace TovixApp {

// Matches the canvas to the screen's height on screens at least as wide (for their height) as
// the reference resolution, and to its width on narrower ones, so the design always fits.
class UICanvasScreenScaler : public engine::CanvasScaler {
protected:
    void OnEnable() override;
};

} // namespace TovixApp
