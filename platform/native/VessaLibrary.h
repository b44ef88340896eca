#pragma once

#include <cstdint>
#include <string>

#include "platform/native/NativeLibrary.h"

namespace platform {

// The desktop camera library "HavloraVessaLibrary", loaded by name, with its C entry points.
// Each entry point is looked up when first needed; a missing one raises NativeLibraryError
// naming it. The library may call the messaging callback from any thread.
class VessaLibrary {
public:
    static constexpr const char* libraryName = "HavloraVessaLibrary";

    // (target object name, method name, payload), zero-terminated 8-bit texts.
    using MessagingMethod = void (*)(const char* target, const char* function, const char* content);

    VessaLibrary();
    explicit VessaLibrary(const std::string& name);

    const NativeLibrary& Library() const { return library_; }

    void SetMessagingMethod(MessagingMethod method);
    void InitializeDetectionListener(const std::string& name);
    std::uint32_t GetTextureID();
    std::int32_t GetTextureWidth();
    std::int32_t GetTextureHeight();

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
    template <class F>
    F* Resolve(F*& cache, const char* symbol) {
        if (cache == nullptr) {
            cache = library_.Symbol<F>(symbol);
        }
        return cache;
    }

    NativeLibrary library_;
    void (*setMessagingMethod_)(MessagingMethod) = nullptr;
    void (*initializeDetectionListener_)(const char*) = nullptr;
    std::uint32_t (*getTextureID_)() = nullptr;
    std::int32_t (*getTextureWidth_)() = nullptr;
    std::int32_t (*getTextureHeight_)() = nullptr;
    int (*sendMessage_)(const char*, const char*, const char*) = nullptr;
    int (*sendMessageFromThread_)(const char*, const char*, const char*) = nullptr;
    int (*sendToListener_)(const char*, const char*) = nullptr;
    int (*listenerName_)(char*, int) = nullptr;
};

} // namespace platform
