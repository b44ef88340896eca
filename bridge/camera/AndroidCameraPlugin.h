#pragma once

#include <memory>
#include <string_view>

#include "bridge/camera/AndroidCameraTextureWrapper.h"
#include "bridge/camera/GenericCameraPluginWrapper.h"
#include "bridge/camera/ObfuscationAsset.h"
#include "platform/java/JavaObject.h"

namespace Havlora {

class VideoRecorder;

// The phone's Java camera controller: made and initialised with the camera size, the add-on model
// and the detection model's bytes, then one Java call per operation.
class AndroidCameraPlugin : public GenericCameraPluginWrapper {
public:
    static constexpr std::string_view VessaCameraWrapperPackage = "com.havlora.vessa.CameraController";
    static constexpr std::string_view VessaCameraWrapper_GetInstance = "GetNewInstance";
    static constexpr std::string_view VessaCameraWrapper_InitializePlugin = "InitializePlugin";
    static constexpr std::string_view VessaCameraWrapper_InitializeCamera = "InitializeCamera";
    static constexpr std::string_view VessaCameraWrapper_GetCameraTexture = "GetCameraTexture";
    static constexpr std::string_view VessaCameraWrapper_UpdateCamera = "UpdateCamera";
    static constexpr std::string_view VessaCameraWrapper_CameraOrientation = "CameraOrientation";
    static constexpr std::string_view VessaCameraWrapper_StartCamera = "StartCamera";
    static constexpr std::string_view VessaCameraWrapper_StopCamera = "StopCamera";
    static constexpr std::string_view VessaCameraWrapper_StartDetection = "StartDetection";
    static constexpr std::string_view VessaCameraWrapper_StopDetection = "StopDetection";
    static constexpr std::string_view VessaCameraWrapper_SetToothbrushModel = "SetToothbrushModel";
    static constexpr std::string_view ModelDataName = "packedAssets.bin";

    // Gets the controller, loads the model and initialises the camera, then the detection when the
    // camera took. A Java failure, no controller or a missing model resource raise, and no
    // plug-in is made. A camera that refused is logged and leaves CameraInitialized() false.
    // The engine outlives the plug-in.
    AndroidCameraPlugin(engine::Engine& engine, const WebcamRendererConfig& config);

    void StartCamera() override;
    void StopCamera() override;
    void StartDetection() override;
    void StopDetection() override;
    void SetToothbrushModel(WebcamRendererConfig::TovixModel model) override;
    // "UpdateGameHint".
    void SendNewBrushingObjective(ToothbrushPosition objective) override;
    // "GetCameraTexture" and "CameraOrientation" on the first call only.
    GenericCameraTextureWrapper& GetTexture() override;
    // "UpdateCamera".
    void UpdateFrame() override;

    // "AddVideoRecorder" with the recorder's Java object.
    void RegisterVideoRecorder(const VideoRecorder& recorder);

    const platform::JavaObject& Instance() const { return Instance_; }
    void SetInstance(platform::JavaObject instance) { Instance_ = std::move(instance); }
    // "InitializeCamera" answered true.
    bool CameraInitialized() const { return cameraInitialized_; }

private:
    engine::Engine& engine_;
    platform::JavaObject Instance_;
    // Never disposed: the controller keeps reading the model bytes at the address it was given.
    ObfuscationAsset asset_;
    bool cameraInitialized_ = false;
    std::unique_ptr<AndroidCameraTextureWrapper> CameraTexture;
};

} // namespace Havlora
