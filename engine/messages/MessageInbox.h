#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace engine {

// A named message for a scene object: (object name, method name, text payload).
struct NativeMessage {
    std::string target;
    std::string method;
    std::string payload;
};

// Messages posted from any thread, handed to the main thread at the start of the next frame
// in the order they were posted.
class MessageInbox {
public:
    void Post(NativeMessage message);
    std::vector<NativeMessage> TakeAll();
    bool Empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<NativeMessage> pending_;
};

} // namespace engine
