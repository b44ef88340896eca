/*
 * Plays the phone's camera plugin: Java calls are looked up by name in a table, checked against a
 * signature and passed to a member function. InitializeCamera must first create the texture and
 * StartCamera switch the camera on; from then on each UpdateCamera draws one scripted frame into
 * that texture. With detection on as well, the same frame also yields messages for the message
 * wrapper. The app reads the texture's number and size through a small Java object that refers
 * back to the controller weakly.
 */
#include "platform/phone/SimulatedCameraController.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/render/ExternalTextures.h"
#include "engine/render/Texture2D.h"
#include "platform/phone/JavaSignature.h"
#include "platform/phone/SimulatedMessageWrapper.h"
#include "platform/phone/SimulatedVideoRecorder.h"

namespace platform {

SimulatedCameraController::SimulatedCameraController(engine::Engine& engine,
                                                     SimulatedMessageWrapper& messages)
    : engine_(&engine), messages_(&messages) {}

SimulatedCameraController::~SimulatedCameraController() {
    Detach();
}

// Gives the texture's registration back through the engine, so it has to run while the engine
// still exists; the destructor is only the last chance. A second call finds a null engine and
// releases nothing. The texture itself is kept, so the width and height still answer afterwards
// while the number is 0.
void SimulatedCameraController::Detach() {
    if (engine_ != nullptr && textureId_ != 0) {
        engine::ExternalTextures::Of(*engine_).Release(textureId_);
    }
    engine_ = nullptr;
    messages_ = nullptr;
    textureId_ = 0;
    cameraStarted_ = false;
    detecting_ = false;
}

const std::vector<SimulatedCameraController::Method>& SimulatedCameraController::Methods() {
    // The order of types in a signature is the order in which the handler indexes its arguments:
    // "object, int, int, int" lets InitializeCamera read three integers at 1 to 3. The search
    // stops at the first row with a matching name, so a second row of the same name would not be
    // reached.
    static const std::vector<Method> methods{
        {"InitializeCamera", "object, int, int, int", &SimulatedCameraController::InitializeCamera},
        {"InitializePlugin", "object, int, java.lang.String, long",
         &SimulatedCameraController::InitializePlugin},
        {"UpdateCamera", "", &SimulatedCameraController::UpdateCamera},
        {"StartCamera", "", &SimulatedCameraController::StartCamera},
        {"StopCamera", "", &SimulatedCameraController::StopCamera},
        {"StartDetection", "", &SimulatedCameraController::StartDetection},
        {"StopDetection", "", &SimulatedCameraController::StopDetection},
        {"SetToothbrushModel", "int", &SimulatedCameraController::SetToothbrushModel},
        {"UpdateGameHint", "int", &SimulatedCameraController::UpdateGameHint},
        {"GetCameraTexture", "", &SimulatedCameraController::GetCameraTexture},
        {"CameraOrientation", "", &SimulatedCameraController::CameraOrientation},
        {"AddVideoRecorder", SimulatedVideoRecorder::className, &SimulatedCameraController::AddVideoRecorder},
    };
    return methods;
}

JavaValue SimulatedCameraController::Call(const std::string& method,
                                          const std::vector<JavaValue>& arguments) {
    const auto& methods = Methods();
    const auto found =
        std::find_if(methods.begin(), methods.end(), [&](const Method& m) { return method == m.name; });
    if (found == methods.end()) {
        return JavaInstance::Call(method, arguments);
    }
    // Has to come before the handler, which indexes its arguments without looking at their count.
    CheckSignature(className, method, arguments, found->signature);
    return (this->*found->handler)(arguments);
}

void SimulatedCameraController::SetShownAspect(float aspect) {
    // NaN compares false with everything, so the sign test alone would let it through. A refused
    // value leaves the earlier aspect in place.
    if (!std::isfinite(aspect) || aspect < 0) {
        throw std::invalid_argument("a camera picture is shown with a positive aspect, or 0 for its own");
    }
    shownAspect_ = aspect;
}

std::int32_t SimulatedCameraController::TextureWidth() const {
    return texture_ != nullptr ? texture_->Width() : 0;
}

std::int32_t SimulatedCameraController::TextureHeight() const {
    return texture_ != nullptr ? texture_->Height() : 0;
}

JavaValue SimulatedCameraController::InitializeCamera(const std::vector<JavaValue>& arguments) {
    const SimulatedCameraRequest request{arguments[1].As<std::int32_t>(), arguments[2].As<std::int32_t>(),
                                         arguments[3].As<std::int32_t>()};
    // Recorded before the checks, so a request that is turned down can still be seen. Argument 0,
    // the object, is not used.
    cameraRequest_ = request;
    if (request.modelLength <= 0 || request.width <= 0 || request.height <= 0 || engine_ == nullptr) {
        return false;
    }
    // Registration happens once: a first call with 640 by 480 creates and registers the texture,
    // and a later one with 1280 by 720 only resizes it under the same number.
    if (texture_ == nullptr) {
        texture_ = std::make_shared<engine::Texture2D>(request.width, request.height,
                                                       engine::TextureFormat::RGBA32, false);
        textureId_ = engine::ExternalTextures::Of(*engine_).Register(texture_);
    } else {
        // The app keeps the number it was given: a new size reuses the texture.
        texture_->Resize(request.width, request.height);
    }
    return true;
}

JavaValue SimulatedCameraController::InitializePlugin(const std::vector<JavaValue>& arguments) {
    pluginSetup_ = SimulatedPluginSetup{arguments[1].As<std::int32_t>(), arguments[2].As<std::string>(),
                                        arguments[3].As<std::int64_t>()};
    return {};
}

namespace {

// The steady clock: a thread's CPU clock costs a system call, which the filming would then pay
// every frame.
double NowSeconds() {
    // The steady clock's starting point is arbitrary, so only the difference of two readings means
    // anything.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void MirrorRows(std::vector<std::uint8_t>& rgba, int width, int height) {
    for (int y = 0; y < height; ++y) {
        // A pixel is four bytes and rows follow each other without padding, so with a width of 5,
        // row 2 starts at byte 40. The two ends then swap inwards: 0 with 4, 1 with 3, and pixel 2
        // stays.
        std::uint8_t* row = rgba.data() + static_cast<std::ptrdiff_t>(y) * width * 4;
        // Whole pixels at a time: a byte loop here was most of the simulated camera's cost.
        for (int left = 0, right = width - 1; left < right; ++left, --right) {
            std::uint32_t a = 0;
            std::uint32_t b = 0;
            // Copying through memcpy keeps the four-byte reads valid whatever the alignment of the
            // byte buffer.
            std::memcpy(&a, row + left * 4, 4);
            std::memcpy(&b, row + right * 4, 4);
            std::memcpy(row + left * 4, &b, 4);
            std::memcpy(row + right * 4, &a, 4);
        }
    }
}

} // namespace

JavaValue SimulatedCameraController::UpdateCamera(const std::vector<JavaValue>& /*arguments*/) {
    if (engine_ == nullptr || !cameraStarted_ || texture_ == nullptr) {
        return {};
    }
    const double started = NowSeconds();
    const int width = texture_->Width();
    const int height = texture_->Height();
    ScriptedChildFrame frame = child_.At(engine_->GetTime().unscaledTime, gameHint_);
    // A front camera's picture is the mirror of what the child sees on screen.
    std::vector<std::uint8_t> pixels = ScriptedChild::Draw(frame, width, height, shownAspect_);
    // Must precede the hand-over below, which moves the pixels out of this vector.
    MirrorRows(pixels, width, height);
    texture_->AdoptRawData(width, height, std::move(pixels));
    texture_->Apply();
    ++frameCount_;
    std::vector<DetectionMessage> detected;
    if (detecting_ && messages_ != nullptr) {
        // Worked out from the frame, not from the mirrored pixels, and before the frame is moved
        // into lastFrame_.
        detected = ScriptedChild::Messages(frame, width, height, shownAspect_);
    }
    lastFrame_ = std::move(frame);
    filmingSeconds_ += NowSeconds() - started;
    // Sent last, once the texture, frame count and last frame are up to date; the time spent
    // sending is left out of filmingSeconds_. The list is empty when there is no message wrapper,
    // so the pointer needs no second test.
    for (const DetectionMessage& message : detected) {
        messages_->SendMessage(message.method, message.payload);
    }
    return {};
}

JavaValue SimulatedCameraController::StartCamera(const std::vector<JavaValue>& /*arguments*/) {
    // After Detach the camera stays off, whatever the app calls.
    cameraStarted_ = engine_ != nullptr;
    return {};
}

JavaValue SimulatedCameraController::StopCamera(const std::vector<JavaValue>& /*arguments*/) {
    cameraStarted_ = false;
    return {};
}

JavaValue SimulatedCameraController::StartDetection(const std::vector<JavaValue>& /*arguments*/) {
    // Detection takes effect only inside UpdateCamera, so it may be switched on before the camera.
    // StopCamera leaves this flag alone, and a restarted camera goes on detecting.
    detecting_ = engine_ != nullptr;
    return {};
}

JavaValue SimulatedCameraController::StopDetection(const std::vector<JavaValue>& /*arguments*/) {
    detecting_ = false;
    return {};
}

JavaValue SimulatedCameraController::SetToothbrushModel(const std::vector<JavaValue>& arguments) {
    toothbrushModel_ = arguments[0].As<std::int32_t>();
    return {};
}

JavaValue SimulatedCameraController::UpdateGameHint(const std::vector<JavaValue>& arguments) {
    // Takes effect with the next UpdateCamera, which passes the hint to the scripted child.
    gameHint_ = arguments[0].As<std::int32_t>();
    return {};
}

JavaValue SimulatedCameraController::GetCameraTexture(const std::vector<JavaValue>& /*arguments*/) {
    // Made on first use and then shared by later calls. It gets a weak reference because the
    // controller owns it: a strong one would form a cycle and keep both alive.
    if (javaTexture_ == nullptr) {
        javaTexture_ = std::make_shared<SimulatedCameraTexture>(weak_from_this());
    }
    return javaTexture_;
}

JavaValue SimulatedCameraController::CameraOrientation(const std::vector<JavaValue>& /*arguments*/) {
    return orientation_;
}

JavaValue SimulatedCameraController::AddVideoRecorder(const std::vector<JavaValue>& arguments) {
    recorders_.push_back(arguments[0].As<JavaValue::Object>());
    return {};
}

JavaValue SimulatedCameraControllerClass::Call(const std::string& method,
                                               const std::vector<JavaValue>& arguments) {
    if (method == "GetNewInstance") {
        CheckSignature(ClassName(), method, arguments, "");
        // Despite the method's name, repeated calls answer with the same controller, so its state
        // carries over.
        return JavaValue::Object(controller_);
    }
    return JavaInstance::Call(method, arguments);
}

JavaValue SimulatedCameraTexture::Call(const std::string& method, const std::vector<JavaValue>& arguments) {
    // The lock keeps the controller alive for the length of this call. Values are read afresh, so
    // a resize shows at once, and a controller that is gone answers 0.
    const std::shared_ptr<const SimulatedCameraController> controller = controller_.lock();
    if (method == "GetTextureID") {
        CheckSignature(className, method, arguments, "");
        return static_cast<std::int32_t>(controller ? controller->TextureId() : 0);
    }
    if (method == "GetTextureWidth") {
        CheckSignature(className, method, arguments, "");
        return controller ? controller->TextureWidth() : 0;
    }
    if (method == "GetTextureHeight") {
        CheckSignature(className, method, arguments, "");
        return controller ? controller->TextureHeight() : 0;
    }
    return JavaInstance::Call(method, arguments);
}

} // namespace platform
