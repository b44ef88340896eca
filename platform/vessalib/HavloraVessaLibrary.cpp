// Our build of the desktop camera library: the C entry points the app's desktop classes load
// by name, plus entry points of our own with which tests and the desktop runner make the
// library send messages. Thread safe: any thread may call any entry point.
//
// The camera runs on a thread of its own: each frame it draws the scripted child into the
// newest picture, kept under the camera's lock, and while detection runs it sends the child's
// detection messages to the listener. Nothing outside reads the library's memory: callers
// copy the newest picture out (HavloraVessaCopyFrame) on their own thread.

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <exception>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "platform/phone/ScriptedChild.h"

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

struct CameraState {
    std::mutex mutex;
    std::condition_variable_any wake;
    std::int32_t width = 1280;
    std::int32_t height = 720;
    double interval = 1.0 / 30.0;
    bool detecting = false;
    std::int32_t gameHint = platform::ScriptedChild::kInactiveZone;
    // The newest picture, rows from the bottom; serial 0 until the first frame.
    std::vector<std::uint8_t> frame;
    std::int32_t frameWidth = 0;
    std::int32_t frameHeight = 0;
    std::int64_t serial = 0;
    std::thread::id cameraThread;
    // Last: stopped and joined before the state it runs on goes.
    std::jthread thread;
};

CameraState& Camera() {
    // The camera thread uses the messaging state: made first, it is destroyed last.
    State();
    static CameraState camera;
    return camera;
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

std::string ListenerName() {
    std::lock_guard lock(State().mutex);
    return State().listenerName;
}

// The camera thread: one frame per interval, timed by the frame number so the child's script
// sees the same times however late the thread runs.

// The desktop renderer shows the camera's picture turned a quarter and mirrored, which is a
// transpose, so the camera films the upright portrait picture transposed: what the child sees
// on screen is the picture the messages describe.
std::vector<std::uint8_t> SensorPicture(const platform::ScriptedChildFrame& frame, std::int32_t width,
                                        std::int32_t height) {
    const std::vector<std::uint8_t> upright = platform::ScriptedChild::Draw(frame, height, width);
    std::vector<std::uint8_t> sensor(upright.size());
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            std::memcpy(&sensor[(static_cast<std::size_t>(y) * width + x) * 4],
                        &upright[(static_cast<std::size_t>(x) * height + y) * 4], 4);
        }
    }
    return sensor;
}

void RunCamera(const std::stop_token& stop) {
    CameraState& camera = Camera();
    const platform::ScriptedChild child;
    auto due = std::chrono::steady_clock::now();
    for (std::int64_t frameIndex = 0;; ++frameIndex) {
        std::int32_t width = 0;
        std::int32_t height = 0;
        std::int32_t hint = 0;
        double interval = 0;
        {
            std::unique_lock lock(camera.mutex);
            due += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(camera.interval));
            camera.wake.wait_until(lock, stop, due, [] { return false; });
            if (stop.stop_requested()) {
                return;
            }
            width = camera.width;
            height = camera.height;
            hint = camera.gameHint;
            interval = camera.interval;
        }
        const platform::ScriptedChildFrame frame = child.At(static_cast<double>(frameIndex) * interval, hint);
        std::vector<std::uint8_t> pixels = SensorPicture(frame, width, height);
        bool detecting = false;
        {
            std::lock_guard lock(camera.mutex);
            camera.frame.swap(pixels);
            camera.frameWidth = width;
            camera.frameHeight = height;
            ++camera.serial;
            detecting = camera.detecting;
        }
        if (detecting) {
            const std::string target = ListenerName();
            if (!target.empty()) {
                for (const platform::DetectionMessage& message :
                     platform::ScriptedChild::Messages(frame, height, width)) {
                    Deliver(target, message.method, message.payload);
                }
            }
        }
    }
}

void StopCameraThread() {
    CameraState& camera = Camera();
    std::jthread thread;
    {
        std::lock_guard lock(camera.mutex);
        if (!camera.thread.joinable()) {
            return;
        }
        if (camera.cameraThread == std::this_thread::get_id()) {
            // Asked from a message callback: the thread ends after this frame.
            camera.thread.request_stop();
            camera.thread.detach();
            return;
        }
        thread = std::move(camera.thread);
    }
    thread.request_stop();
    thread.join();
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

// The library's one camera picture, of the camera's size; its pixels are read through
// HavloraVessaCopyFrame, since there is no GPU.
TOVIX_EXPORT std::uint32_t GetTextureID() {
    return 1;
}
TOVIX_EXPORT std::int32_t GetTextureWidth() {
    std::lock_guard lock(Camera().mutex);
    return Camera().width;
}
TOVIX_EXPORT std::int32_t GetTextureHeight() {
    std::lock_guard lock(Camera().mutex);
    return Camera().height;
}

// The camera and its detection, as the plug-in drives them. Detection sends only while the
// camera runs; a set of messages under way when detection stops may still finish.
TOVIX_EXPORT void StartCamera() {
    try {
        CameraState& camera = Camera();
        std::lock_guard lock(camera.mutex);
        if (camera.thread.joinable()) {
            return;
        }
        camera.thread = std::jthread(RunCamera);
        camera.cameraThread = camera.thread.get_id();
    } catch (...) {
        // nothing may unwind into C callers; the camera stays off
    }
}

// Returns once the camera thread has ended, so nothing is sent after it.
TOVIX_EXPORT void StopCamera() {
    try {
        StopCameraThread();
    } catch (...) {
    }
}

TOVIX_EXPORT void StartDetection() {
    std::lock_guard lock(Camera().mutex);
    Camera().detecting = true;
}

TOVIX_EXPORT void StopDetection() {
    std::lock_guard lock(Camera().mutex);
    Camera().detecting = false;
}

// The zone the game asks for, 0..4, or 5 for none: the scripted child brushes it.
TOVIX_EXPORT void UpdateGameHint(std::int32_t zone) {
    std::lock_guard lock(Camera().mutex);
    Camera().gameHint = zone;
}

// The camera's picture size from the next frame on; 0 and nothing changed for a non-positive size.
TOVIX_EXPORT int HavloraVessaSetCameraSize(std::int32_t width, std::int32_t height) {
    if (width <= 0 || height <= 0) {
        return 0;
    }
    std::lock_guard lock(Camera().mutex);
    Camera().width = width;
    Camera().height = height;
    return 1;
}

// Seconds between frames, from the next frame on (0: as fast as it can); 0 and nothing changed
// for a negative or non-finite value.
TOVIX_EXPORT int HavloraVessaSetFrameInterval(double seconds) {
    if (!(seconds >= 0) || seconds > 3600) {
        return 0;
    }
    std::lock_guard lock(Camera().mutex);
    Camera().interval = seconds;
    return 1;
}

// The newest picture: returns its serial (0 before the first frame) and writes its size. When
// the serial is above `after` and `buffer` holds `capacity` >= width * height * 4 bytes, the
// pixels (RGBA8, rows from the bottom) are copied into it.
TOVIX_EXPORT std::int64_t HavloraVessaCopyFrame(std::uint8_t* buffer, std::int64_t capacity,
                                                std::int32_t* width, std::int32_t* height,
                                                std::int64_t after) {
    CameraState& camera = Camera();
    std::lock_guard lock(camera.mutex);
    if (width != nullptr) {
        *width = camera.frameWidth;
    }
    if (height != nullptr) {
        *height = camera.frameHeight;
    }
    const auto size = static_cast<std::int64_t>(camera.frame.size());
    if (camera.serial > after && buffer != nullptr && size > 0 && capacity >= size) {
        std::memcpy(buffer, camera.frame.data(), camera.frame.size());
    }
    return camera.serial;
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
