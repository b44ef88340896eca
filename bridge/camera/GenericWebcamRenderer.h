#pragma once

#include <memory>

#include "bridge/camera/GenericCameraPluginWrapper.h"
#include "bridge/camera/GenericCameraTextureWrapper.h"
#include "bridge/camera/IGenericWebcamRenderer.h"
#include "bridge/camera/WebcamRendererConfig.h"
#include "bridge/tracking/ToothbrushPosition.h"
#include "engine/Forward.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"

namespace Havlora {

// The camera component: makes the plug-in when it starts, turns its preview into DisplayTexture
// each time a display draws, starts and stops the camera with its detection, and follows the
// app's focus. Both platform branches share this; each makes its own plug-in.
class GenericWebcamRenderer : public engine::Component, public IGenericWebcamRenderer {
public:
    GenericWebcamRenderer();
    ~GenericWebcamRenderer() override;

    // Raised by every StartCamera() and StopCamera() of any renderer; subscribers stay across scenes.
    static inline engine::Event<> OnCameraPlay;
    static inline engine::Event<> OnCameraStop;

    // The camera configuration; needed by the time the component starts.
    std::shared_ptr<WebcamRendererConfig> Config;
    // Copies the preview into DisplayTexture; the webcam shader until replaced.
    std::shared_ptr<engine::Material> WebcamShader;

    // The plug-in was made and DisplayTexture is ready; never undone.
    bool IsInitialized() const { return IsInitialized_; }
    bool IsPlaying() const { return IsPlaying_; }
    bool LoadCameraOnResume() const { return LoadCameraOnResume_; }
    void SetLoadCameraOnResume(bool value) { LoadCameraOnResume_ = value; }
    // None until initialised.
    const std::shared_ptr<engine::RenderTexture>& DisplayTexture() const { return DisplayTexture_; }
    GenericCameraPluginWrapper* CameraPluginWrapper() const { return CameraPluginWrapper_.get(); }
    GenericCameraTextureWrapper* CameraTextureWrapper() const { return CameraTextureWrapper_; }

    // Plug-in StartCamera then StartDetection; IsPlaying; raises OnCameraPlay. Before the camera
    // is initialised it only logs an error.
    void StartCamera();
    // Plug-in StopDetection then StopCamera when there is a plug-in; in every case IsPlaying is
    // cleared and OnCameraStop raised.
    void StopCamera();
    void StartDetection();
    void StopDetection();
    // Both log an error and send nothing before the camera is initialised.
    void SendNewBrushingObjective(ToothbrushPosition objective);
    void SetToothbrushModel(WebcamRendererConfig::TovixModel model);

    // The plug-in's frame update, then the preview drawn into DisplayTexture through WebcamShader;
    // nothing without a plug-in, and no drawing while the camera side has no texture.
    void ExternalTextureUpdate();
    // "_Rotation" := a turn by -Rotation degrees about z; "_Flip" := 0 when flipped, else 1.
    void UpdateShaderRotation();

protected:
    // Keeps the screen awake, asks for the camera permission and follows focus and quit.
    void Awake() override;
    // Initialises the camera the first time.
    void Start() override;

    // Makes the plug-in into CameraPluginWrapper_.
    virtual void InitializePlugin() = 0;
    // The plug-in, its texture and DisplayTexture; an error on the way leaves the renderer not
    // initialised and reaches the caller.
    void InitializeCamera();

    void OnApplicationFocus(bool hasFocus);

    std::unique_ptr<GenericCameraPluginWrapper> CameraPluginWrapper_;

private:
    void InitializeRenderTexture();
    bool RequireInitialized(const char* operation) const;

    GenericCameraTextureWrapper* CameraTextureWrapper_ = nullptr; // owned by the plug-in
    std::shared_ptr<engine::RenderTexture> DisplayTexture_;
    bool LoadCameraOnResume_ = false;
    bool IsPlaying_ = false;
    bool IsInitialized_ = false;
    engine::Subscription focus_;
    engine::Subscription quit_;
};

} // namespace Havlora
