/*
 * Joins four tracker events when enabled, drops them when disabled, and has an empty handler for
 * each.
 */
#include "bridge/device/panels/FaceDetector.h"

#include "bridge/tracking/FaceDetectionManager.h"

namespace Havlora {

void FaceDetector::OnEnable() {
    // Assigning the whole array replaces all four subscriptions at once; its size in the header
    // must grow with a fifth event.
    subscriptions_ = {
        FaceDetectionManager::OnFaceUpdate.Connect(*this, &FaceDetector::OnFaceUpdate),
        FaceDetectionManager::OnWrongFaceDistance.Connect(*this, &FaceDetector::OnWrongFaceDistance),
        FaceDetectionManager::OnToothbrushPosition.Connect(*this, &FaceDetector::OnToothbrushPosition),
        FaceDetectionManager::OnFaceTrackingStatusChange.Connect(*this,
                                                                 &FaceDetector::OnFaceTrackingStatusChange),
    };
}

void FaceDetector::OnDisable() {
    // Empty subscriptions take the place of the held ones, so the handlers are not called while
    // the component is disabled.
    subscriptions_ = {};
}

void FaceDetector::OnFaceUpdate(const FaceData& /*face*/) {}

void FaceDetector::OnWrongFaceDistance() {}

void FaceDetector::OnToothbrushPosition(ToothbrushPosition /*position*/) {}

void FaceDetector::OnFaceTrackingStatusChange(bool /*tracked*/) {}

} // namespace Havlora
