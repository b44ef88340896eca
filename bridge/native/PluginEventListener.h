#pragma once

// Class-wide events: each is raised by the receiver's handler of one native message, and heard
// by the components that joined through AddListener.
//   event                       native message                    listened to by
//   OnFaceDetectionComplete     OnFaceDetectionCompletedManaged   FaceDetectionManager
//   OnDetectionComplete         OnDetectionCompletedManaged       FaceDetectionManager
//   OnROIDetected               OnROIDetection                    FaceDetectionManager
//   OnPositionDetected          OnPositionDetectedManaged         FaceDetectionManager
//   OnBrushingFrequency         OnFrequencyState                  FaceDetectionManager
//   OnBrushBorderStateUpdate    OnBrushBorderState                FaceDetectionManager
//   OnUlvoConnectionState       OnUlvoStateChanged                UlvoDeviceHandler
//   OnUlvoDeviceFound           OnUlvoFoundDevice                 UlvoDeviceHandler
//   OnUlvoPowerStateUpdate      OnUlvoPowerStateChanged           UlvoDeviceHandler
//   OnUlvoScanStateUpdate       OnUlvoScanStarted / ...Stopped    UlvoDeviceHandler
//   OnUlvoToothbrushZoneUpdate  OnUlvoMouthZoneDetection          UlvoDeviceHandler
// FaceDetectionManager joins the five device events too, with empty handlers.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/native/NativePayloads.h"
#include "engine/Forward.h"
#include "engine/core/Event.h"
#include "engine/json/FloatArrays.h"

#if TOVIX_DESKTOP_NATIVE
#include "bridge/native/StandalonePluginListener.h"
#else
#include "bridge/native/AndroidPluginListener.h"
#endif

namespace Havlora {

// The receiver of the native side's messages. Each message is a method name and one text
// payload addressed to this component's scene object; it is read into a typed value and
// republished on one of the class-wide events. A payload that cannot be read is dropped.
class PluginEventListener
#if TOVIX_DESKTOP_NATIVE
    : public StandalonePluginListener
#else
    : public AndroidPluginListener
#endif
{
public:
    // The twelve messages, as the native side names them.
    static constexpr const char* messageNames[] = {
        "OnDetectionCompletedManaged",
        "OnFaceDetectionCompletedManaged",
        "OnPositionDetectedManaged",
        "OnROIDetection",
        "OnUlvoStateChanged",
        "OnUlvoFoundDevice",
        "OnUlvoPowerStateChanged",
        "OnUlvoMouthZoneDetection",
        "OnUlvoScanStarted",
        "OnUlvoScanStopped",
        "OnFrequencyState",
        "OnBrushBorderState",
    };

    static inline engine::Event<const MarkerPoints&> OnDetectionComplete;
    static inline engine::Event<const DetectionPoints&> OnFaceDetectionComplete;
    static inline engine::Event<const MarkerPoints&> OnROIDetected;
    static inline engine::Event<std::int32_t> OnPositionDetected;
    static inline engine::Event<BrushingSpeedState> OnBrushingFrequency;
    static inline engine::Event<BrushBorderState> OnBrushBorderStateUpdate;
    static inline engine::Event<std::int32_t> OnUlvoConnectionState;
    static inline engine::Event<const ToothbrushResult&> OnUlvoDeviceFound;
    static inline engine::Event<bool> OnUlvoPowerStateUpdate;
    static inline engine::Event<bool> OnUlvoScanStateUpdate;
    static inline engine::Event<const std::vector<UlvoZoneData>&> OnUlvoToothbrushZoneUpdate;

    // Subscribes the component's operations of each listener interface it implements, in the
    // order detection, toothbrush, device; RemoveListener undoes exactly that.
    static void AddListener(engine::Component& component);
    static void RemoveListener(engine::Component& component);

    // The message handlers.
    void OnDetectionCompletedManaged(const std::string& payload);
    void OnFaceDetectionCompletedManaged(const std::string& payload);
    void OnPositionDetectedManaged(const std::string& payload);
    void OnROIDetection(const std::string& payload);
    void OnUlvoStateChanged(const std::string& payload);
    void OnUlvoFoundDevice(const std::string& payload);
    void OnUlvoPowerStateChanged(const std::string& payload);
    void OnUlvoMouthZoneDetection(const std::string& payload);
    void OnUlvoScanStarted(const std::string& payload);
    void OnUlvoScanStopped(const std::string& payload);
    void OnFrequencyState(const std::string& payload);
    void OnBrushBorderState(const std::string& payload);

protected:
    // Registers the message handlers, then this object's name with the native side.
    void Awake() override;

private:
    // The detector's per-frame records are arrays of numbers only: read without a document, into
    // records kept from one message to the next, so reading them allocates nothing. Null after
    // reporting the payload dropped.
    const DetectionPoints* ReadDetectionPoints(std::string_view message, const std::string& payload);
    const MarkerPoints* ReadMarkerPoints(std::string_view message, const std::string& payload);
    // Whether the named arrays were read into `into`; false after reporting the payload dropped.
    bool ReadArrays(std::string_view message, const std::string& payload,
                    std::span<const std::string_view> names, std::span<std::vector<float>* const> into);

    engine::json::FloatArraysReader arrays_;
    DetectionPoints detectionPoints_;
    MarkerPoints markerPoints_;
};

} // namespace Havlora
