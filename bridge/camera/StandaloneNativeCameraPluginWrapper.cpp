#include "bridge/camera/StandaloneNativeCameraPluginWrapper.h"

#include <cstdint>

#include "engine/Engine.h"
#include "platform/native/VessaLibrary.h"

namespace Havlora {

StandaloneNativeCameraPluginWrapper::StandaloneNativeCameraPluginWrapper(engine::Engine& engine,
                                                                         const WebcamRendererConfig& config)
    : GenericCameraPluginWrapper(config), engine_(engine), asset_(engine.Assets(), config.Asset()) {
    asset_.Buffer(); // raises when the model resource is missing
    library_ = std::make_unique<platform::VessaLibrary>();
    // The library's texture number then names the engine texture its pictures are copied into.
    library_->UseExternalTextures(engine_);
}

StandaloneNativeCameraPluginWrapper::~StandaloneNativeCameraPluginWrapper() {
    // The library's thread must be gone before the texture it feeds.
    library_->StopCamera();
}

void StandaloneNativeCameraPluginWrapper::StartCamera() {
    library_->StartCamera();
}

void StandaloneNativeCameraPluginWrapper::StopCamera() {
    library_->StopCamera();
}

void StandaloneNativeCameraPluginWrapper::StartDetection() {
    library_->StartDetection();
}

void StandaloneNativeCameraPluginWrapper::StopDetection() {
    library_->StopDetection();
}

void StandaloneNativeCameraPluginWrapper::SendNewBrushingObjective(ToothbrushPosition objective) {
    library_->UpdateGameHint(static_cast<std::int32_t>(objective));
}

GenericCameraTextureWrapper& StandaloneNativeCameraPluginWrapper::GetTexture() {
    if (!CameraTexture) {
        CameraTexture = std::make_unique<StandaloneCameraTextureWrapper>(engine_, *library_);
    }
    return *CameraTexture;
}

} // namespace Havlora
