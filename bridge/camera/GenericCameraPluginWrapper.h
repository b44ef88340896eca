#pragma once

#include <string>

#include "bridge/camera/WebcamRendererConfig.h"
#include "bridge/tracking/ToothbrushPosition.h"

namespace Havlora {

class GenericCameraTextureWrapper;

// The app's handle on the camera and its detection: one per process, made by the renderer.
class GenericCameraPluginWrapper {
public:
    explicit GenericCameraPluginWrapper(const WebcamRendererConfig& /*config*/) {}
    GenericCameraPluginWrapper(const GenericCameraPluginWrapper&) = delete;
    GenericCameraPluginWrapper& operator=(const GenericCameraPluginWrapper&) = delete;
    virtual ~GenericCameraPluginWrapper() = default;

    virtual void StartCamera() = 0;
    virtual void StopCamera() = 0;
    virtual void StartDetection() {}
    virtual void StopDetection() {}
    virtual void StartRecording(const std::string& /*filename*/) {}
    virtual void StopRecording() {}
    virtual void SetToothbrushModel(WebcamRendererConfig::TovixModel /*model*/) {}
    virtual void SendNewBrushingObjective(ToothbrushPosition objective) = 0;
    // Made on the first call and kept by the plug-in; later calls return the same wrapper.
    virtual GenericCameraTextureWrapper& GetTexture() = 0;
    // Once per rendered frame, before the preview is drawn.
    virtual void UpdateFrame() = 0;
};

} // namespace Havlora
