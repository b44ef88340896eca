#include "bridge/device/panels/FaceDetector.h"

#include "bridge/tracking/FaceDetectionManager.h"

namespace Havlora {

void FaceDetector::OnEnable() {
    FaceDetectionManager::OnFaceUpdate.Add(*this, &FaceDetector::OnFaceUpdate);
    FaceDetectionManager::OnWrongFaceDistance.Add(*this, &FaceDetector::OnWrongFaceDistance);
    FaceDetectionManager::OnToothbrushPosition.Add(*this, &FaceDetector::OnToothbrushPosition);
    FaceDetectionManager::OnFaceTrackingStatusChange.Add(*this, &FaceDetector::OnFaceTrackingStatusChange);
}

void FaceDetector::OnDisable() {
    FaceDetectionManager::OnFaceUpdate.Remove(*this, &FaceDetector::OnFaceUpdate);
    FaceDetectionManager::OnWrongFaceDistance.Remove(*this, &FaceDetector::OnWrongFaceDistance);
    FaceDetectionManager::OnToothbrushPosition.Remove(*this, &FaceDetector::OnToothbrushPosition);
    FaceDetectionManager::OnFaceTrackingStatusChange.Remove(*this, &FaceDetector::OnFaceTrackingStatusChange);
}

void FaceDetector::OnFaceUpdate(const FaceData& /*face*/) {}

void FaceDetector::OnWrongFaceDistance() {}

void FaceDetector::OnToothbrushPosition(ToothbrushPosition /*position*/) {}

void FaceDetector::OnFaceTrackingStatusChange(bool /*tracked*/) {}

} // namespace Havlora
