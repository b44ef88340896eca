#pragma once

// Class-wide events, raised by the manager from the receiver's detection events.
//   event                       raised on                               listened to by
//   OnFaceUpdate                every face                              FaceDetector
//   OnFaceTrackingStatusChange  every face (SetFaceTrackingState)       FaceDetector
//   OnWrongFaceDistance         a face whose head is too wide           FaceDetector
//   OnToothbrushPosition        OnPositionDetected                      BrushObjective, FaceDetector
//   OnToothbrushBasePosition    OnROIDetected                           no listener yet
//   OnMarkerDetect              OnDetectionComplete                     no listener yet
//   OnFrequencyUpdate           OnBrushingFrequency                     no listener yet
//   OnBrushBorderState          OnBrushBorderAlert                      no listener yet

#include <cstddef>
#include <cstdint>
#include <vector>

#include "bridge/native/INativeDetectionEventsInterface.h"
#include "bridge/native/INativeToothbrushEventsInterface.h"
#include "bridge/native/INativeUlvoEventsInterface.h"
#include "bridge/native/NativePayloads.h"
#include "bridge/tracking/FaceData.h"
#include "bridge/tracking/ToothbrushPosition.h"
#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace Havlora {

// Turns the camera side's detection messages into the app's own model: the face, whether it is
// tracked, whether it is too close, and the camera's view of the brush. Everything leaves
// through the class-wide events below, whichever manager raises them.
class FaceDetectionManager : public engine::Component,
                             public INativeDetectionEventsInterface,
                             public INativeToothbrushEventsInterface,
                             public INativeUlvoEventsInterface {
public:
    // Values a face message must hold, and a brush-base message.
    static constexpr std::size_t FacePointCount = FaceData::RegionCount * 4;
    static constexpr std::size_t PoseValueCount = 3;
    static constexpr std::size_t BaseValueCount = 4;
    // A head wider than this share of the image is too close to the camera.
    static constexpr float WrongDistanceWidth = 0.8f;
    // Tracking goes off after more than MaxErrorFrames faces at or below LostPrecision, and
    // comes back with the first face above FoundPrecision.
    static constexpr float LostPrecision = 0.1f;
    static constexpr float FoundPrecision = 0.3f;
    static constexpr std::int32_t MaxErrorFrames = 10;

    // The face model, after every face message; the same object each time.
    static inline engine::Event<const FaceData&> OnFaceUpdate;
    static inline engine::Event<bool> OnFaceTrackingStatusChange;
    static inline engine::Event<> OnWrongFaceDistance;
    static inline engine::Event<BrushingSpeedState> OnFrequencyUpdate;
    static inline engine::Event<BrushBorderState> OnBrushBorderState;
    // The brush base's corner and size, in image ratios; only while time runs.
    static inline engine::Event<engine::Vector2, engine::Vector2> OnToothbrushBasePosition;
    // The camera's brush quadrant; only while no toothbrush is connected and time runs.
    static inline engine::Event<ToothbrushPosition> OnToothbrushPosition;
    // Marker points as (x, y) pairs, as received.
    static inline engine::Event<const std::vector<float>&> OnMarkerDetect;

    FaceDetectionManager() = default;
    ~FaceDetectionManager() override;

    const FaceData& CurrentFace() const { return currentFace_; }
    void SetCurrentFace(const FaceData& face) { currentFace_ = face; }

    bool FaceTrackingState() const { return faceTrackingState_; }
    // Raises OnFaceTrackingStatusChange every time, changed or not.
    void SetFaceTrackingState(bool value);

    // 1 for a full face, 0 when none of the regions was detected.
    float GetFacePrecision() const;
    std::int32_t ErrorFrames() const { return errorFrame_; }

    // Detection messages, from the native message receiver.
    void OnFaceDetectionComplete(const DetectionPoints& face) override;
    void OnDetectionComplete(const MarkerPoints& points) override;
    void OnROIDetected(const MarkerPoints& baseT) override;
    void OnPositionDetected(std::int32_t value) override;
    void OnBrushingFrequency(BrushingSpeedState speed) override;
    void OnBrushBorderAlert(BrushBorderState brushBorderState) override;

    // Toothbrush messages are the device handler's; the manager only takes them to join the
    // receiver under every interface.
    void OnUlvoConnectionState(std::int32_t) override {}
    void OnUlvoDeviceFound(const ToothbrushResult&) override {}
    void OnUlvoPowerStateUpdate(bool) override {}
    void OnUlvoScanStateUpdate(bool) override {}
    void OnUlvoToothbrushZoneUpdate(const std::vector<UlvoZoneData>&) override {}

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool TimeRuns() const;
    void UpdateTracking(float precision);

    // Made with the component, so a message that comes before its first frame has a face to
    // fill; refilled in place afterwards.
    FaceData currentFace_;
    bool faceTrackingState_ = false;
    std::int32_t errorFrame_ = 0;
    bool listening_ = false;
};

} // namespace Havlora
