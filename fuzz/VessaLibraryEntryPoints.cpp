// Calls the desktop camera library's C entry points with fuzzed arguments (absent texts, texts cut
// by a zero byte, buffers of any size) through the shared library as the app loads it, and checks
// each answer against a model of what the library was told: a message reaches the callback
// unchanged, the listener name reads back whole or cut to the buffer. The library's state is set
// back at the start of each input, so a saved crash reproduces alone.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/messages/MessageInbox.h"
#include "platform/native/VessaLibrary.h"

namespace {

using MessagingMethod = platform::VessaLibrary::MessagingMethod;

constexpr int maxCalls = 16;

// What the library hands the callback, from whichever thread it calls on.
struct Received {
    std::mutex mutex;
    std::vector<engine::NativeMessage> messages;
};

Received& Got() {
    static Received received;
    return received;
}

// The app's side of the callback: every text is read in full.
void Collect(const char* target, const char* function, const char* content) {
    std::lock_guard lock(Got().mutex);
    Got().messages.push_back({target, function, content});
}

// The raw entry points, so absent texts and odd sizes reach the library as a C caller sends them.
struct EntryPoints {
    platform::VessaLibrary library{TOVIX_VESSA_LIBRARY_FILE};
    void (*setMessagingMethod)(MessagingMethod) =
        library.Library().Symbol<void(MessagingMethod)>("SetMessagingMethod");
    void (*initializeDetectionListener)(const char*) =
        library.Library().Symbol<void(const char*)>("InitializeDetectionListener");
    std::uint32_t (*getTextureID)() = library.Library().Symbol<std::uint32_t()>("GetTextureID");
    std::int32_t (*getTextureWidth)() = library.Library().Symbol<std::int32_t()>("GetTextureWidth");
    std::int32_t (*getTextureHeight)() = library.Library().Symbol<std::int32_t()>("GetTextureHeight");
    int (*sendMessage)(const char*, const char*, const char*) =
        library.Library().Symbol<int(const char*, const char*, const char*)>("HavloraVessaSendMessage");
    int (*sendMessageFromThread)(const char*, const char*, const char*) =
        library.Library().Symbol<int(const char*, const char*, const char*)>(
            "HavloraVessaSendMessageFromThread");
    int (*sendToListener)(const char*, const char*) =
        library.Library().Symbol<int(const char*, const char*)>("HavloraVessaSendToListener");
    int (*listenerName)(char*, int) = library.Library().Symbol<int(char*, int)>("HavloraVessaListenerName");
};

EntryPoints& Library() {
    static EntryPoints entryPoints;
    return entryPoints;
}

void Check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "desktop library: %s\n", what);
        std::abort();
    }
}

// A text argument: absent, or fuzzed bytes that may hold a zero byte.
std::optional<std::string> Text(FuzzedDataProvider& input) {
    if (input.ConsumeIntegralInRange(0, 7) == 0) {
        return std::nullopt;
    }
    return input.ConsumeRandomLengthString(48);
}

const char* Pointer(const std::optional<std::string>& text) {
    return text ? text->c_str() : nullptr;
}

// What a C reader of the argument sees: up to the first zero byte, nothing when absent.
std::string AsRead(const std::optional<std::string>& text) {
    return text ? std::string(text->c_str()) : "";
}

// What the library was told so far in this input.
struct Model {
    bool callback = true;
    std::string listener;
};

void ExpectDelivered(int result, const Model& model, const std::string& target, const std::string& function,
                     const std::string& content) {
    std::lock_guard lock(Got().mutex);
    Check(result == (model.callback ? 1 : 0), "a send answered for the wrong callback state");
    Check(Got().messages.size() == (result != 0 ? 1u : 0u), "the callback ran a different number of times");
    if (result != 0) {
        const engine::NativeMessage& message = Got().messages.front();
        Check(message.target == target && message.method == function && message.payload == content,
              "the callback got other texts than were sent");
    }
    Got().messages.clear();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    EntryPoints& lib = Library();
    lib.setMessagingMethod(&Collect);
    lib.initializeDetectionListener("");
    Got().messages.clear();
    Model model;

    FuzzedDataProvider input(data, size);
    for (int call = 0; call < maxCalls && input.remaining_bytes() > 0; ++call) {
        switch (input.ConsumeIntegralInRange(0, 6)) {
        case 0: {
            model.callback = input.ConsumeBool();
            lib.setMessagingMethod(model.callback ? &Collect : nullptr);
            break;
        }
        case 1: {
            const auto name = Text(input);
            lib.initializeDetectionListener(Pointer(name));
            model.listener = AsRead(name);
            break;
        }
        case 2:
        case 3: { // sends come twice as often
            const auto target = Text(input);
            const auto function = Text(input);
            const auto content = Text(input);
            int result = 0;
            switch (input.ConsumeIntegralInRange(0, 2)) {
            case 0:
                result = lib.sendMessage(Pointer(target), Pointer(function), Pointer(content));
                break;
            case 1:
                result = lib.sendMessageFromThread(Pointer(target), Pointer(function), Pointer(content));
                break;
            default: // the app's wrapper, which has no absent texts
                result =
                    lib.library.SendMessage(target.value_or(""), function.value_or(""), content.value_or(""))
                        ? 1
                        : 0;
                break;
            }
            ExpectDelivered(result, model, AsRead(target), AsRead(function), AsRead(content));
            break;
        }
        case 4: {
            const auto function = Text(input);
            const auto content = Text(input);
            const int result = lib.sendToListener(Pointer(function), Pointer(content));
            if (model.listener.empty()) {
                Check(result == 0, "a listener message went out without a listener name");
                Check(Got().messages.empty(), "a listener message reached the callback without a name");
            } else {
                ExpectDelivered(result, model, model.listener, AsRead(function), AsRead(content));
            }
            break;
        }
        case 5: {
            const int bufferSize = input.ConsumeIntegralInRange(-4, 64);
            const bool absent = input.ConsumeIntegralInRange(0, 7) == 0;
            std::vector<char> buffer(static_cast<std::size_t>(bufferSize > 0 ? bufferSize : 0), '#');
            const int length =
                lib.listenerName(absent || buffer.empty() ? nullptr : buffer.data(), bufferSize);
            Check(length == static_cast<int>(model.listener.size()), "the listener name has another length");
            if (!absent && bufferSize > 0) {
                const std::size_t kept = std::min(model.listener.size(), buffer.size() - 1);
                Check(std::memcmp(buffer.data(), model.listener.data(), kept) == 0 && buffer[kept] == '\0',
                      "the listener name was copied wrong");
            }
            break;
        }
        default:
            // Nothing here changes the camera: its one texture keeps the default size.
            Check(lib.getTextureID() == 1 && lib.getTextureWidth() == 1280 && lib.getTextureHeight() == 720,
                  "the camera texture changed");
            break;
        }
    }
    lib.setMessagingMethod(nullptr);
    return 0;
}
