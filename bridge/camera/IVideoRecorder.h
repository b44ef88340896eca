#pragma once

#include <cstdint>
#include <string>

#include "bridge/device/UlvoToothbrushZone.h"

namespace Havlora {

// A recorder of the camera's video and coaching passes, for scenes to attach to the camera.
class IVideoRecorder {
public:
    IVideoRecorder() = default;
    IVideoRecorder(const IVideoRecorder&) = delete;
    IVideoRecorder& operator=(const IVideoRecorder&) = delete;
    virtual ~IVideoRecorder() = default;

    virtual void Init() = 0;
    virtual void StartRecording(const std::string& filename) = 0;
    virtual void StopRecording() = 0;
    virtual void SetUserInformation(std::int32_t /*age*/, char16_t /*handedness*/) {}
    virtual void StartCoach(std::int32_t /*numberOfZones*/, std::int32_t /*targetDuration*/) {}
    virtual void NotifyNewCoachPass(UlvoToothbrushZone /*zone*/) {}
};

} // namespace Havlora
