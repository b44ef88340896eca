// Our build of the desktop camera library: the C entry points the app's desktop classes load
// by name, plus entry points of our own with which tests and the desktop runner make the
// library send messages. Thread safe: any thread may call any entry point.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

#define TOVIX_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using MessagingMethod = void (*)(const char* target, const char* function, const char* content);

struct LibraryState {
    std::mutex mutex;
    MessagingMethod callback = nullptr;
    std::string listenerName;
};

LibraryState& State() {
    static LibraryState state;
    return state;
}

MessagingMethod Callback() {
    std::lock_guard lock(State().mutex);
    return State().callback;
}

std::string Text(const char* text) {
    return text != nullptr ? std::string(text) : std::string();
}

// The callback runs outside the lock, so it may call back into the library.
int Deliver(const std::string& target, const std::string& function, const std::string& content) {
    MessagingMethod callback = Callback();
    if (callback == nullptr) {
        return 0;
    }
    callback(target.c_str(), function.c_str(), content.c_str());
    return 1;
}

} // namespace

TOVIX_EXPORT void SetMessagingMethod(MessagingMethod method) {
    std::lock_guard lock(State().mutex);
    State().callback = method;
}

TOVIX_EXPORT void InitializeDetectionListener(const char* name) {
    std::string copy = Text(name);
    std::lock_guard lock(State().mutex);
    State().listenerName = std::move(copy);
}

// No camera on this build: no texture, zero size.
TOVIX_EXPORT std::uint32_t GetTextureID() {
    return 0;
}
TOVIX_EXPORT std::int32_t GetTextureWidth() {
    return 0;
}
TOVIX_EXPORT std::int32_t GetTextureHeight() {
    return 0;
}

// Sends one message through the callback on the caller's thread; 1 when a callback ran.
TOVIX_EXPORT int HavloraVessaSendMessage(const char* target, const char* function, const char* content) {
    try {
        return Deliver(Text(target), Text(function), Text(content));
    } catch (...) {
        return 0; // nothing may unwind into C callers
    }
}

// The same from a thread of the library's own, joined before returning.
TOVIX_EXPORT int HavloraVessaSendMessageFromThread(const char* target, const char* function,
                                                   const char* content) {
    try {
        int result = 0;
        std::thread sender([&result, t = Text(target), f = Text(function), c = Text(content)] {
            result = Deliver(t, f, c);
        });
        sender.join();
        return result;
    } catch (...) {
        return 0;
    }
}

// Sends to the name given to InitializeDetectionListener, as the detector does; 0 without one.
TOVIX_EXPORT int HavloraVessaSendToListener(const char* function, const char* content) {
    try {
        std::string target;
        {
            std::lock_guard lock(State().mutex);
            target = State().listenerName;
        }
        if (target.empty()) {
            return 0;
        }
        return Deliver(target, Text(function), Text(content));
    } catch (...) {
        return 0;
    }
}

// Copies the listener name (zero-terminated, cut to fit) into buffer; returns its full length.
TOVIX_EXPORT int HavloraVessaListenerName(char* buffer, int size) {
    std::lock_guard lock(State().mutex);
    const std::string& name = State().listenerName;
    if (buffer != nullptr && size > 0) {
        std::size_t count = std::min(name.size(), static_cast<std::size_t>(size - 1));
        std::memcpy(buffer, name.data(), count);
        buffer[count] = '\0';
    }
    return static_cast<int>(name.size());
}
