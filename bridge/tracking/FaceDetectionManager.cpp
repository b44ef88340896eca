/*
 * Takes detection messages from the native receiver, refuses those that are too short or out of
 * range, and passes the rest on through class-wide events. A face message takes the longest path:
 * it refills the shared face, may warn about distance, publishes the face, and then lets its
 * precision drive the tracking state. Enabling joins the receiver and disabling leaves it.
 */
#include "bridge/tracking/FaceDetectionManager.h"

#include <string>

#include "bridge/device/UlvoDeviceHandler.h"
#include "bridge/native/PluginEventListener.h"
#include "core/logging/MobileDebugView.h"
#include "engine/Engine.h"

namespace Havlora {

namespace {

void ReportDropped(const std::string& message, const std::string& reason) {
    MobileDebugView::LogError("FaceDetectionManager: " + message + " dropped: " + reason);
}

// No handler instance counts as no toothbrush, which lets the camera's position through.
bool ToothbrushConnected() {
    const UlvoDeviceHandler* handler = UlvoDeviceHandler::Instance();
    return handler != nullptr && handler->IsUlvoConnected();
}

} // namespace

FaceDetectionManager::~FaceDetectionManager() {
    // The receiver's events are class-wide: never leave this object behind in them.
    if (listening_) {
        PluginEventListener::RemoveListener(*this);
    }
}

void FaceDetectionManager::OnEnable() {
    PluginEventListener::AddListener(*this);
    listening_ = true;
}

void FaceDetectionManager::OnDisable() {
    PluginEventListener::RemoveListener(*this);
    listening_ = false;
}

void FaceDetectionManager::SetFaceTrackingState(bool value) {
    // Stored before the event is raised, so a listener that reads the state back gets the new
    // value.
    faceTrackingState_ = value;
    OnFaceTrackingStatusChange.Raise(value);
}

float FaceDetectionManager::GetFacePrecision() const {
    // The share of regions with a box: 5 empty ones of 11 give 1 - 5/11, about 0.55.
    return 1.0f -
           static_cast<float>(currentFace_.EmptyRegionCount()) / static_cast<float>(FaceData::RegionCount);
}

void FaceDetectionManager::OnFaceDetectionComplete(const DetectionPoints& face) {
    // Checked before anything is written: listeners never see a half-refilled face.
    if (face.points.size() < FacePointCount || face.translation.size() < PoseValueCount ||
        face.rotation.size() < PoseValueCount) {
        ReportDropped("face message", std::to_string(face.points.size()) + " points, " +
                                          std::to_string(face.translation.size()) + " translation and " +
                                          std::to_string(face.rotation.size()) +
                                          " rotation values, expected " + std::to_string(FacePointCount) +
                                          ", " + std::to_string(PoseValueCount) + " and " +
                                          std::to_string(PoseValueCount));
        return;
    }
    std::size_t index = 0;
    // Array order is message order, four values per region; the size check above keeps index + 3
    // in range. SetRoi also renews each centre.
    for (DetectedRegion& region : currentFace_.Regions()) {
        region.SetRoi(
            {face.points[index], face.points[index + 1], face.points[index + 2], face.points[index + 3]});
        index += 4;
    }
    currentFace_.SetTranslation({face.translation[0], face.translation[1], face.translation[2]});
    currentFace_.SetRotation({face.rotation[0], face.rotation[1], face.rotation[2]});

    if (currentFace_.Head().Roi().width > WrongDistanceWidth) {
        OnWrongFaceDistance.Raise();
    }
    // Raised before the tracking update, so listeners that read the tracking state here get the
    // one from before this face.
    OnFaceUpdate.Raise(currentFace_);
    UpdateTracking(GetFacePrecision());
}

void FaceDetectionManager::UpdateTracking(float precision) {
    // With 11 regions, one detected gives about 0.09 and counts as lost, while four give about
    // 0.36 and count as found. Two or three (0.18 and 0.27) fall between the limits and change
    // neither state nor counter.
    if (precision <= LostPrecision && faceTrackingState_) {
        ++errorFrame_;
        // The eleventh counted face turns tracking off. They need not be consecutive: faces
        // between the limits leave the count standing.
        if (errorFrame_ > MaxErrorFrames) {
            SetFaceTrackingState(false);
        }
    } else if (precision > FoundPrecision && !faceTrackingState_) {
        // The counter is kept: a lost face right after coming back turns tracking off again.
        SetFaceTrackingState(true);
    } else if (precision > FoundPrecision) {
        // Reached when tracking is already on, so the count clears with the second good face after
        // a loss, not the first.
        errorFrame_ = 0;
    }
}

void FaceDetectionManager::OnDetectionComplete(const MarkerPoints& points) {
    OnMarkerDetect.Raise(points.points);
}

void FaceDetectionManager::OnROIDetected(const MarkerPoints& baseT) {
    if (baseT.points.size() < BaseValueCount) {
        ReportDropped("brush-base message", std::to_string(baseT.points.size()) + " values, expected " +
                                                std::to_string(BaseValueCount));
        return;
    }
    if (OnToothbrushBasePosition.HasSubscribers() && TimeRuns()) {
        OnToothbrushBasePosition.Raise({baseT.points[0], baseT.points[1]},
                                       {baseT.points[2], baseT.points[3]});
    }
}

void FaceDetectionManager::OnPositionDetected(std::int32_t value) {
    // Checked before the cast below, so listeners receive named positions and not arbitrary
    // numbers.
    if (!IsToothbrushPosition(value)) {
        ReportDropped("brush position", std::to_string(value) + " is no position (0..5)");
        return;
    }
    // A connected toothbrush reports its own zones; the camera's guess would contradict it.
    if (!ToothbrushConnected() && OnToothbrushPosition.HasSubscribers() && TimeRuns()) {
        OnToothbrushPosition.Raise(static_cast<ToothbrushPosition>(value));
    }
}

void FaceDetectionManager::OnBrushingFrequency(BrushingSpeedState speed) {
    OnFrequencyUpdate.Raise(speed);
}

void FaceDetectionManager::OnBrushBorderAlert(BrushBorderState brushBorderState) {
    OnBrushBorderState.Raise(brushBorderState);
}

bool FaceDetectionManager::TimeRuns() const {
    // A time scale of zero, as in a paused game, holds back the brush position and base events;
    // face events do not ask.
    return GetEngine().GetTime().timeScale > 0.0f;
}

} // namespace Havlora
