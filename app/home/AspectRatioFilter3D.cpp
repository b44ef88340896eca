/*
 * Computes one scale factor on each enabling and writes it to the object's localScale, along the
 * chosen axis, or along x and y alike with keepRatio. Without a bound screen the scale stays as it
 * was.
 */
#include "app/home/AspectRatioFilter3D.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/ui/CanvasLayout.h"

namespace TovixApp {

float AspectRatioFilter3D::Factor(engine::Vector2 referenceResolution, engine::Vector2 screenSize,
                                  bool limitLower) {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) {
        return 1;
    }
    const double k = static_cast<double>(referenceResolution.x) / referenceResolution.y -
                     static_cast<double>(screenSize.x) / screenSize.y;
    double tenths = 10 * k;
    // Two ratios that are the same on paper may differ in their last bits; that must not round
    // a whole tenth away.
    if (std::abs(tenths - std::round(tenths)) < 1e-6) {
        tenths = std::round(tenths);
    }
    // Against 1080 x 1920 (0.5625), a 1080 x 2400 screen (0.45) gives k = 0.1125, rounded up to
    // 0.2, so 0.8; a 1536 x 2048 screen (0.75) gives -0.1875, rounded down to -0.2, so 1.2, or 1
    // with limitLower.
    const double r = (k < 0 ? std::floor(tenths) : std::ceil(tenths)) / 10;
    float f = static_cast<float>(1 - r);
    if (limitLower) {
        f = std::min(1.0f, f);
    }
    return f;
}

void AspectRatioFilter3D::OnEnable() {
    const auto screen = engine::CanvasLayout::BoundScreenSize(GetEngine());
    if (!screen) {
        GetEngine().Report(engine::Severity::Warning, "AspectRatioFilter3D: no screen to fit");
        return;
    }
    const float f = Factor(referenceResolution, *screen, limitLower);
    engine::Vector3 scale = invertAxis ? engine::Vector3{1, f, 1} : engine::Vector3{f, 1, 1};
    if (keepRatio) {
        const float s = invertAxis ? scale.y : scale.x;
        scale = {s, s, 1};
    }
    Object().localScale = scale;
}

} // namespace TovixApp
