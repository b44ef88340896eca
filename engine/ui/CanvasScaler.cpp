/*
 * Blends the width and height ratios as logarithms, so halving one side offsets doubling the
 * other.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ScaleFactor(Vector2 screenSize) const {
    if (screenSize.x <= 0 || screenSize.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) {
        return 1;
    }
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float byWidth = std::log2(screenSize.x / referenceResolution.x);
    const float byHeight = std::log2(screenSize.y / referenceResolution.y);
    // At 1600x600 against 800x600 with match 0.5, the logs 1 and 0 blend to 0.5, giving about
    // 1.41.
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

} // namespace engine
