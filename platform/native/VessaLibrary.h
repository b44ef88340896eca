#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Subscription.h"
#include "platform/native/NativeLibrary.h"

namespace engine {
class Engine;
class ExternalTextures;
class Texture2D;
} // namespace engine

namespace platform {

// The desktop camera library "HavloraVessaLibrary", loaded by name, with its C entry points.
// Each entry point is looked up when first needed; a missing one raises NativeLibraryError
// naming it. Any thread may call in, and the library may call the messaging callback from any
// thread.
class VessaLibrary {
public:
    static constexpr const char* libraryName = "HavloraVessaLibrary";

    // (target object name, method name, payload), zero-terminated 8-bit texts.
    using MessagingMethod = void (*)(const char* target, const char* function, const char* content);

    VessaLibrary();
    explicit VessaLibrary(const std::string& name);
    ~VessaLibrary();
    VessaLibrary(const VessaLibrary&) = delete;
    VessaLibrary& operator=(const VessaLibrary&) = delete;

    const NativeLibrary& Library() const { return library_; }

    void SetMessagingMethod(MessagingMethod method);
    void InitializeDetectionListener(const std::string& name);
    // The library's texture name; once UseExternalTextures ran, the number of the engine
    // texture that holds the camera picture.
    std::uint32_t GetTextureID();
    // The camera's picture size.
    std::int32_t GetTextureWidth();
    std::int32_t GetTextureHeight();

    // The camera on the library's own thread, and its detection, which sends the scripted
    // child's messages through the callback from that thread. StopCamera returns once the
    // thread has ended.
    void StartCamera();
    void StopCamera();
    void StartDetection();
    void StopDetection();
    // The zone the game asks for (0..4, 5 for none).
    void UpdateGameHint(std::int32_t zone);
    // Simulation settings of our build: picture size and seconds between frames, from the next
    // frame on; false, and nothing changed, for a non-positive size or a negative interval.
    bool SetCameraSize(std::int32_t width, std::int32_t height);
    bool SetFrameInterval(double seconds);

    // The camera's newest picture (RGBA8, rows from the bottom), copied out of the library.
    struct Frame {
        std::int64_t serial = 0; // 0: no frame yet
        std::int32_t width = 0;
        std::int32_t height = 0;
        std::vector<std::uint8_t> pixels;
    };
    // The newest frame when it is newer than `after`; otherwise a frame with that serial or
    // below and no pixels.
    Frame CopyFrame(std::int64_t after = 0);

    // Main thread. Registers an engine texture for the camera picture in the engine's
    // ExternalTextures (GetTextureID then gives its number) and copies each new frame into
    // it at the engine's late frames, so the library's thread never writes what the app reads.
    // Within the engine's lifetime; returns the number. A second call returns the same.
    std::uint32_t UseExternalTextures(engine::Engine& engine);
    // Copies the newest frame into that texture now; true when there was a new one.
    bool UpdateTexture();
    const std::shared_ptr<engine::Texture2D>& Texture() const { return texture_; }

    // Simulation entry points of our build of the library: send one message through the
    // registered callback, on the caller's thread or on a thread of the library's own (joined
    // before returning). False when no callback is registered.
    bool SendMessage(const std::string& target, const std::string& function, const std::string& content);
    bool SendMessageFromThread(const std::string& target, const std::string& function,
                               const std::string& content);
    // The same, to the name given to InitializeDetectionListener; false when none was given.
    bool SendToListener(const std::string& function, const std::string& content);
    // The name given to InitializeDetectionListener, empty before.
    std::string ListenerName();

private:
    // One entry point, looked up once even when several threads first need it together; a
    // failed lookup is tried again by the next call.
    template <class F>
    struct EntryPoint {
        const char* symbol;
        std::once_flag resolved{};
        F* function = nullptr;
    };

    template <class F>
    F* Resolve(EntryPoint<F>& entry) {
        std::call_once(entry.resolved, [&] { entry.function = library_.Symbol<F>(entry.symbol); });
        return entry.function;
    }

    NativeLibrary library_;
    EntryPoint<void(MessagingMethod)> setMessagingMethod_{"SetMessagingMethod"};
    EntryPoint<void(const char*)> initializeDetectionListener_{"InitializeDetectionListener"};
    EntryPoint<std::uint32_t()> getTextureID_{"GetTextureID"};
    EntryPoint<std::int32_t()> getTextureWidth_{"GetTextureWidth"};
    EntryPoint<std::int32_t()> getTextureHeight_{"GetTextureHeight"};
    EntryPoint<int(const char*, const char*, const char*)> sendMessage_{"HavloraVessaSendMessage"};
    EntryPoint<int(const char*, const char*, const char*)> sendMessageFromThread_{
        "HavloraVessaSendMessageFromThread"};
    EntryPoint<int(const char*, const char*)> sendToListener_{"HavloraVessaSendToListener"};
    EntryPoint<int(char*, int)> listenerName_{"HavloraVessaListenerName"};
    EntryPoint<void()> startCamera_{"StartCamera"};
    EntryPoint<void()> stopCamera_{"StopCamera"};
    EntryPoint<void()> startDetection_{"StartDetection"};
    EntryPoint<void()> stopDetection_{"StopDetection"};
    EntryPoint<void(std::int32_t)> updateGameHint_{"UpdateGameHint"};
    EntryPoint<int(std::int32_t, std::int32_t)> setCameraSize_{"HavloraVessaSetCameraSize"};
    EntryPoint<int(double)> setFrameInterval_{"HavloraVessaSetFrameInterval"};
    EntryPoint<std::int64_t(std::uint8_t*, std::int64_t, std::int32_t*, std::int32_t*, std::int64_t)>
        copyFrame_{"HavloraVessaCopyFrame"};

    // The engine texture the picture is copied into (UseExternalTextures).
    std::shared_ptr<engine::ExternalTextures> registry_;
    std::shared_ptr<engine::Texture2D> texture_;
    std::uint32_t textureId_ = 0;
    std::int64_t copiedSerial_ = 0;
    // Last, so it disconnects before the texture goes.
    engine::Subscription lateFrame_;
};

} // namespace platform
