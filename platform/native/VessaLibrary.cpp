/*
 * Forwards calls to a camera library loaded at run time and carries its pictures into an engine
 * texture. The forwarding methods resolve their C entry point and then call it, turning strings
 * into C texts and int results into bool. For pictures, UseExternalTextures registers a texture
 * and subscribes to the engine's late frames; UpdateTexture then runs there, pulls a frame newer
 * than copiedSerial_ through CopyFrame and hands its pixels to the texture.
 */
#include "platform/native/VessaLibrary.h"

#include <algorithm>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/ExternalTextures.h"
#include "engine/render/Texture2D.h"

namespace platform {

VessaLibrary::VessaLibrary() : VessaLibrary(libraryName) {}

VessaLibrary::VessaLibrary(const std::string& name) : library_(name) {}

// The subscription goes first, because its handler uses this object and the texture. registry_ is
// null unless UseExternalTextures ran, and then there is no number to give back.
VessaLibrary::~VessaLibrary() {
    lateFrame_.Reset();
    if (registry_ != nullptr) {
        registry_->Release(textureId_);
    }
}

void VessaLibrary::SetMessagingMethod(MessagingMethod method) {
    Resolve(setMessagingMethod_)(method);
}

void VessaLibrary::InitializeDetectionListener(const std::string& name) {
    Resolve(initializeDetectionListener_)(name.c_str());
}

std::uint32_t VessaLibrary::GetTextureID() {
    // 0 means no engine texture is registered yet, so the library's own number is asked for.
    if (textureId_ != 0) {
        return textureId_;
    }
    return Resolve(getTextureID_)();
}

std::int32_t VessaLibrary::GetTextureWidth() {
    return Resolve(getTextureWidth_)();
}

std::int32_t VessaLibrary::GetTextureHeight() {
    return Resolve(getTextureHeight_)();
}

bool VessaLibrary::SendMessage(const std::string& target, const std::string& function,
                               const std::string& content) {
    return Resolve(sendMessage_)(target.c_str(), function.c_str(), content.c_str()) != 0;
}

bool VessaLibrary::SendMessageFromThread(const std::string& target, const std::string& function,
                                         const std::string& content) {
    return Resolve(sendMessageFromThread_)(target.c_str(), function.c_str(), content.c_str()) != 0;
}

bool VessaLibrary::SendToListener(const std::string& function, const std::string& content) {
    return Resolve(sendToListener_)(function.c_str(), content.c_str()) != 0;
}

std::string VessaLibrary::ListenerName() {
    auto* read = Resolve(listenerName_);
    // A null buffer asks for the length alone. The second call gets one byte more, room for the
    // closing zero, and the result is cut back to the length, so an empty name gives an empty
    // string.
    int length = read(nullptr, 0);
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    read(buffer.data(), static_cast<int>(buffer.size()));
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

} // namespace platform

namespace platform {

void VessaLibrary::StartCamera() {
    Resolve(startCamera_)();
}

void VessaLibrary::StopCamera() {
    Resolve(stopCamera_)();
}

void VessaLibrary::StartDetection() {
    Resolve(startDetection_)();
}

void VessaLibrary::StopDetection() {
    Resolve(stopDetection_)();
}

void VessaLibrary::UpdateGameHint(std::int32_t zone) {
    Resolve(updateGameHint_)(zone);
}

bool VessaLibrary::SetCameraSize(std::int32_t width, std::int32_t height) {
    return Resolve(setCameraSize_)(width, height) != 0;
}

bool VessaLibrary::SetFrameInterval(double seconds) {
    return Resolve(setFrameInterval_)(seconds) != 0;
}

VessaLibrary::Frame VessaLibrary::CopyFrame(std::int64_t after) {
    auto* copy = Resolve(copyFrame_);
    Frame frame;
    // The size may change between the two calls; the second one then copies nothing, and the
    // loop asks again with the new size.
    for (;;) {
        // With no buffer, this call reports the serial and the size without copying pixels.
        frame.serial = copy(nullptr, 0, &frame.width, &frame.height, after);
        if (frame.serial <= after) {
            return frame;
        }
        // Four bytes per pixel, so 640 x 480 needs 1,228,800 bytes. The factors are widened before
        // multiplying, which keeps the product out of 32-bit arithmetic.
        frame.pixels.resize(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height) *
                            4);
        std::int32_t width = 0;
        std::int32_t height = 0;
        frame.serial =
            copy(frame.pixels.data(), static_cast<std::int64_t>(frame.pixels.size()), &width, &height, after);
        if (width == frame.width && height == frame.height) {
            return frame;
        }
        frame.width = width;
        frame.height = height;
    }
}

std::uint32_t VessaLibrary::UseExternalTextures(engine::Engine& engine) {
    if (texture_ != nullptr) {
        return textureId_;
    }
    engine::ExternalTextures::Of(engine);
    // Holding the registry as a shared pointer keeps it alive until the destructor has released
    // the number.
    registry_ = engine.Services().TryResolve<engine::ExternalTextures>();
    // A camera that reports no size yet still gets a 1 x 1 texture.
    texture_ =
        std::make_shared<engine::Texture2D>(std::max(GetTextureWidth(), 1), std::max(GetTextureHeight(), 1),
                                            engine::TextureFormat::RGBA32, false);
    textureId_ = registry_->Register(texture_);
    lateFrame_ = engine.onLateFrame.Connect([this](const engine::Time&) { UpdateTexture(); });
    return textureId_;
}

bool VessaLibrary::UpdateTexture() {
    if (texture_ == nullptr) {
        return false;
    }
    Frame frame = CopyFrame(copiedSerial_);
    // With copiedSerial_ at 7 and the library still at 7, nothing is copied and the texture keeps
    // its picture.
    if (frame.serial <= copiedSerial_ || frame.pixels.empty()) {
        return false;
    }
    copiedSerial_ = frame.serial;
    // The size travels with the pixels, since the camera's size may have changed since the texture
    // was made.
    texture_->AdoptRawData(frame.width, frame.height, std::move(frame.pixels));
    texture_->Apply();
    return true;
}

} // namespace platform
