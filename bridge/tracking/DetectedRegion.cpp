/*
 * Derives the centre from the box: x 0.2 and width 0.4 give 0.4.
 */
#include "bridge/tracking/DetectedRegion.h"

namespace Havlora {

void DetectedRegion::SetRoi(const engine::Rect& roi) {
    ROIData = roi;
    CenterData = {(roi.x + (roi.x + roi.width)) * 0.5f, (roi.y + (roi.y + roi.height)) * 0.5f};
}

} // namespace Havlora
