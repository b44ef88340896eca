/*
 * Counts regions by exact zero width; height, position and centre play no part.
 */
#include "bridge/tracking/FaceData.h"

#include <algorithm>

namespace Havlora {

std::size_t FaceData::EmptyRegionCount() const {
    return static_cast<std::size_t>(std::count_if(
        regions_.begin(), regions_.end(), [](const DetectedRegion& r) { return r.Roi().width == 0.0f; }));
}

} // namespace Havlora
