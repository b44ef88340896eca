#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "platform/native/NativeLibrary.h"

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
};

} // namespace platform
