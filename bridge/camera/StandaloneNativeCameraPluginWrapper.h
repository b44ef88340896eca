#pragma once

#include <memory>

#include "bridge/camera/GenericCameraPluginWrapper.h"
#include "bridge/camera/ObfuscationAsset.h"
#include "bridge/camera/StandaloneCameraTextureWrapper.h"

namespace platform {
class VessaLibrary;
}

namespace Havlora {

// The desktop camera: the native camera library's preview texture, and its camera and detection
// started and stopped with the renderer's, so a desktop build sees the child too.
class StandaloneNativeCameraPluginWrapper : public GenericCameraPluginWrapper {
public:
    // Loads the library and the model (which it does not pass on); a missing library or model
    // resource raises and no plug-in is made. The engine outlives the plug-in.
    StandaloneNativeCameraPluginWrapper(engine::Engine& engine, const WebcamRendererConfig& config);
    ~StandaloneNativeCameraPluginWrapper() override;

    void StartCamera() override;
    void StopCamera() override;
    void StartDetection() override;
    void StopDetection() override;
    void SendNewBrushingObjective(ToothbrushPosition objective) override;
    GenericCameraTextureWrapper& GetTexture() override;
    void UpdateFrame() override {}

private:
    engine::Engine& engine_;
    ObfuscationAsset asset_;
    std::unique_ptr<platform::VessaLibrary> library_;
    std::unique_ptr<StandaloneCameraTextureWrapper> CameraTexture;
};

} // namespace Havlora
