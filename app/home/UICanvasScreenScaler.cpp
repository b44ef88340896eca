/*
 * Chooses at each enabling whether the canvas follows the screen's width or height. With a
 * 1920x1080 reference, a 2400x1080 screen gives 1 (height) and a 1440x1080 one gives 0 (width).
 */
#include "app/home/UICanvasScreenScaler.h"

#include "engine/Engine.h"
#include "engine/ui/CanvasLayout.h"

namespace TovixApp {

void UICanvasScreenScaler::OnEnable() {
    engine::CanvasScaler::OnEnable();
    const auto screen = engine::CanvasLayout::BoundScreenSize(GetEngine());
    // Without a usable screen or reference height there is no ratio to compare, and the match
    // value stays as it was.
    if (!screen || screen->y <= 0 || referenceResolution.y <= 0) {
        return;
    }
    // Cross-multiplied, so equal ratios compare equal.
    matchWidthOrHeight = screen->x * referenceResolution.y >= referenceResolution.x * screen->y ? 1.0f : 0.0f;
}

} // namespace TovixApp
