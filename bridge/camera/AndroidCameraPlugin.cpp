/*
 * Drives the phone's Java camera controller through named calls on one object handle. The
 * constructor works in a fixed order: controller, model bytes, InitializeCamera, and
 * InitializePlugin only after a true answer. After that the operations forward to Java by name,
 * and GetTexture keeps the wrapper it builds. Java receives the model bytes by address, which ties
 * asset_ to the controller's lifetime.
 */
#include "bridge/camera/AndroidCameraPlugin.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "bridge/camera/VideoRecorder.h"
#include "bridge/native/AndroidUtils.h"
#include "core/logging/MobileDebugView.h"
#include "core/utils/TypeName.h"
#include "engine/Engine.h"
#include "platform/java/JavaBridge.h"
#include "platform/java/JavaClass.h"

namespace Havlora {

namespace {

// A string_view does not convert to std::string implicitly, so the name constants are copied here
// for the Java calls.
std::string Name(std::string_view method) {
    return std::string(method);
}

// Runs inside the constructor's initialiser list, so a throw here means no plug-in object comes
// into being. Turning a null handle into an exception lets the calls that follow use Instance_
// without testing it.
platform::JavaObject NewController(engine::Engine& engine) {
    auto bridge = engine.Services().Resolve<platform::JavaBridge>();
    platform::JavaClass controllerClass(*bridge, Name(AndroidCameraPlugin::VessaCameraWrapperPackage));
    // A throwing call releases the handle on the way out as well.
    auto controller = controllerClass.CallStatic<platform::JavaObject>(
        Name(AndroidCameraPlugin::VessaCameraWrapper_GetInstance));
    controllerClass.Dispose();
    if (controller.IsNull()) {
        throw std::runtime_error("AndroidCameraPlugin: the phone gave no camera controller");
    }
    return controller;
}

} // namespace

// Members initialise in declaration order, so the controller is fetched before the model is
// loaded, and a missing controller raises first.
AndroidCameraPlugin::AndroidCameraPlugin(engine::Engine& engine, const WebcamRendererConfig& config)
    : GenericCameraPluginWrapper(config), engine_(engine), Instance_(NewController(engine)),
      asset_(engine.Assets(), config.Asset()) {
    const std::span<const std::uint8_t> model = asset_.Buffer();
    // The length travels as a signed 32-bit number: 2147483647 bytes still fit, and one more would
    // turn negative in the casts below.
    if (model.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw std::runtime_error("AndroidCameraPlugin: the model is too large for the controller");
    }
    const platform::JavaObject activity = AndroidUtils::Activity(engine_);
    cameraInitialized_ = Instance_.Call<bool>(Name(VessaCameraWrapper_InitializeCamera), activity,
                                              static_cast<std::int32_t>(model.size()),
                                              config.WebcamAskWidth(), config.WebcamAskHeight());
    // The object is still made, but InitializePlugin is skipped. AndroidWebcamRenderer tests
    // CameraInitialized() and drops such a plug-in.
    if (!cameraInitialized_) {
        MobileDebugView::LogInfo(TovixCore::ShortTypeName<platform::JavaObject>() + " initialization failed");
        return;
    }
    // Widening to 64 bits gives the Java call one argument type on 32-bit and 64-bit phones. No
    // copy is made here, so the address holds only while asset_ keeps its buffer.
    const auto address = static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(model.data()));
    Instance_.Call(Name(VessaCameraWrapper_InitializePlugin), activity,
                   static_cast<std::int32_t>(config.ToothbrushModel()), Name(ModelDataName), address);
}

void AndroidCameraPlugin::StartCamera() {
    Instance_.Call(Name(VessaCameraWrapper_StartCamera));
}

void AndroidCameraPlugin::StopCamera() {
    Instance_.Call(Name(VessaCameraWrapper_StopCamera));
}

void AndroidCameraPlugin::StartDetection() {
    Instance_.Call(Name(VessaCameraWrapper_StartDetection));
}

void AndroidCameraPlugin::StopDetection() {
    Instance_.Call(Name(VessaCameraWrapper_StopDetection));
}

// Java gets the enumerator's bare number, so renumbering TovixModel changes what the controller is
// told.
void AndroidCameraPlugin::SetToothbrushModel(WebcamRendererConfig::TovixModel model) {
    Instance_.Call(Name(VessaCameraWrapper_SetToothbrushModel), static_cast<std::int32_t>(model));
}

void AndroidCameraPlugin::SendNewBrushingObjective(ToothbrushPosition objective) {
    Instance_.Call("UpdateGameHint", static_cast<std::int32_t>(objective));
}

GenericCameraTextureWrapper& AndroidCameraPlugin::GetTexture() {
    // Texture object and rotation are read together once; later calls return the same wrapper with
    // that first rotation.
    if (!CameraTexture) {
        auto texture = Instance_.Call<platform::JavaObject>(Name(VessaCameraWrapper_GetCameraTexture));
        const auto rotation = Instance_.Call<std::int32_t>(Name(VessaCameraWrapper_CameraOrientation));
        CameraTexture = std::make_unique<AndroidCameraTextureWrapper>(engine_, std::move(texture), rotation);
    }
    return *CameraTexture;
}

void AndroidCameraPlugin::UpdateFrame() {
    Instance_.Call(Name(VessaCameraWrapper_UpdateCamera));
}

void AndroidCameraPlugin::RegisterVideoRecorder(const VideoRecorder& recorder) {
    Instance_.Call("AddVideoRecorder", recorder.AndroidInstance());
}

} // namespace Havlora
