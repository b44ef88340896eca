#pragma once

#include "engine/math/Vector.h"

namespace Havlora {

// One detected face region, in ratios of the camera image (x from the left, y from the top).
class DetectedRegion {
public:
    const engine::Rect& Roi() const { return ROIData; }
    // Also moves the centre to the middle of the box.
    void SetRoi(const engine::Rect& roi);

    const engine::Vector2& Center() const { return CenterData; }
    // The box stays as it is.
    void SetCenter(const engine::Vector2& center) { CenterData = center; }

    friend bool operator==(const DetectedRegion&, const DetectedRegion&) = default;

private:
    engine::Rect ROIData{};
    engine::Vector2 CenterData{};
};

} // namespace Havlora
