/*
 * Runs the camera through a plug-in that the derived class makes. Awake hooks focus and quit;
 * Start makes the plug-in, takes its texture wrapper and sizes DisplayTexture, and only then do
 * StartCamera and the other commands get through. From then on each ExternalTextureUpdate call
 * advances the plug-in and draws the turned preview into DisplayTexture. Displays learn of starts
 * and stops through the two static events.
 */
#include "bridge/camera/GenericWebcamRenderer.h"

#include <stdexcept>
#include <string>

#include "bridge/camera/WebcamRotationShader.h"
#include "core/logging/MobileDebugView.h"
#include "engine/Engine.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "platform/permissions/IRuntimePermissions.h"

namespace Havlora {

GenericWebcamRenderer::GenericWebcamRenderer()
    : WebcamShader(std::make_shared<engine::Material>(WebcamRotationShader::Create())) {}

GenericWebcamRenderer::~GenericWebcamRenderer() = default;

void GenericWebcamRenderer::Awake() {
    engine::Engine& engine = GetEngine();
    if (auto screen = engine.Services().TryResolve<engine::Screen>()) {
        screen->SetNeverSleep(true);
    }
    // The answer is not awaited: the camera side copes without the permission.
    if (auto permissions = engine.Services().TryResolve<platform::IRuntimePermissions>()) {
        permissions->RequestUserPermissions({"android.permission.CAMERA"}, {});
    }
    focus_ = engine.onApplicationFocus.Connect(*this, &GenericWebcamRenderer::OnApplicationFocus);
    // Quitting before initialisation is fine, as StopCamera checks for the plug-in itself.
    quit_ = engine.onApplicationQuit.Connect([this] { StopCamera(); });
}

void GenericWebcamRenderer::Start() {
    if (!IsInitialized_) {
        InitializeCamera();
    }
}

void GenericWebcamRenderer::InitializeCamera() {
    if (!Config) {
        throw std::logic_error(TypeName() + ": no camera configuration");
    }
    InitializePlugin();
    // Borrowed from the plug-in, so it must not be used after CameraPluginWrapper_ is replaced or
    // reset.
    CameraTextureWrapper_ = &CameraPluginWrapper_->GetTexture();
    InitializeRenderTexture();
    // Set last: when a step above throws, the commands guarded by RequireInitialized stay refused,
    // even if the plug-in itself was already made.
    IsInitialized_ = true;
}

void GenericWebcamRenderer::InitializeRenderTexture() {
    const WebcamResolution resolution = CameraTextureWrapper_->GetWebcamResolution();
    if (resolution.width <= 0 || resolution.height <= 0) {
        throw std::runtime_error(TypeName() + ": the camera gave no preview size (" +
                                 std::to_string(resolution.width) + " x " +
                                 std::to_string(resolution.height) + ")");
    }
    // Height is passed as the width: a 1280 x 720 preview gets a 720 x 1280 target, which fits a
    // quarter turn such as the 270 degrees of the desktop wrapper.
    DisplayTexture_ = std::make_shared<engine::RenderTexture>(resolution.height, resolution.width, 0,
                                                              engine::TextureFormat::ARGB32);
}

bool GenericWebcamRenderer::RequireInitialized(const char* operation) const {
    if (IsInitialized_) {
        return true;
    }
    MobileDebugView::LogError(TypeName() + ": " + operation + " before the camera is initialised");
    return false;
}

void GenericWebcamRenderer::StartCamera() {
    if (!RequireInitialized("StartCamera")) {
        return;
    }
    CameraPluginWrapper_->StartCamera();
    CameraPluginWrapper_->StartDetection();
    // Set before the event, so a subscriber that asks IsPlaying() during the call gets true.
    IsPlaying_ = true;
    OnCameraPlay.Raise();
}

void GenericWebcamRenderer::StopCamera() {
    // Tests the plug-in rather than IsInitialized_, so a plug-in left by a failed initialisation
    // can still be stopped.
    if (CameraPluginWrapper_) {
        CameraPluginWrapper_->StopDetection();
        CameraPluginWrapper_->StopCamera();
    }
    IsPlaying_ = false;
    OnCameraStop.Raise();
}

void GenericWebcamRenderer::StartDetection() {
    if (RequireInitialized("StartDetection")) {
        CameraPluginWrapper_->StartDetection();
    }
}

void GenericWebcamRenderer::StopDetection() {
    // Unlike StartDetection, a call without a plug-in is ignored without a log, since there is
    // nothing to stop.
    if (CameraPluginWrapper_) {
        CameraPluginWrapper_->StopDetection();
    }
}

void GenericWebcamRenderer::SendNewBrushingObjective(ToothbrushPosition objective) {
    if (RequireInitialized("SendNewBrushingObjective")) {
        CameraPluginWrapper_->SendNewBrushingObjective(objective);
    }
}

void GenericWebcamRenderer::SetToothbrushModel(WebcamRendererConfig::TovixModel model) {
    if (RequireInitialized("SetToothbrushModel")) {
        CameraPluginWrapper_->SetToothbrushModel(model);
    }
}

void GenericWebcamRenderer::ExternalTextureUpdate() {
    // Both tests count: after a failed initialisation the plug-in may exist while DisplayTexture_
    // is still null, and the blit below dereferences it.
    if (!CameraPluginWrapper_ || !IsInitialized_) {
        return;
    }
    CameraPluginWrapper_->UpdateFrame();
    // Read again for every frame, so a change of rotation or mirroring in the wrapper shows at
    // once. A replacement WebcamShader must not be null.
    UpdateShaderRotation();
    if (auto preview = CameraTextureWrapper_->MainTexture()) {
        engine::Graphics::Blit(*preview, *DisplayTexture_, *WebcamShader);
    }
}

void GenericWebcamRenderer::UpdateShaderRotation() {
    if (CameraTextureWrapper_ == nullptr) {
        return;
    }
    // With the desktop wrapper's 270 degrees, mirrored, this sets a turn of -270 degrees, the same
    // as +90, and a flip of 0.
    WebcamShader->SetMatrix(WebcamRotationShader::kRotation, engine::Matrix4x4::RotationZ(-static_cast<float>(
                                                                 CameraTextureWrapper_->Rotation())));
    WebcamShader->SetFloat(WebcamRotationShader::kFlip, CameraTextureWrapper_->Flipped() ? 0.0f : 1.0f);
}

void GenericWebcamRenderer::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) {
        // Noted before StopCamera clears IsPlaying_; the other way round the camera would never
        // resume. A value given to SetLoadCameraOnResume while the focus is away replaces it.
        LoadCameraOnResume_ = IsPlaying_;
        if (IsPlaying_) {
            StopCamera();
        }
    } else if (LoadCameraOnResume_) {
        StartCamera();
    }
}

} // namespace Havlora
