/*
 * Derives the fitter's ratio from the bound screen size, so 1920 by 1080 gives about 1.78.
 */
#include "app/home/UIRatioByDevice.h"

#include "engine/Engine.h"
#include "engine/ui/CanvasLayout.h"

namespace TovixApp {

void UIRatioByDevice::SetAspectRatio() {
    const auto screen = engine::CanvasLayout::BoundScreenSize(GetEngine());
    // Rules out a division by zero and leaves the previous ratio standing.
    if (!screen || screen->x <= 0 || screen->y <= 0) {
        return;
    }
    aspectRatio = screen->x / screen->y;
    Apply();
}

} // namespace TovixApp
