/*
 * Queues messages under a mutex; TakeAll swaps the whole list for an empty one, so each message is
 * handed out once.
 */
#include "engine/messages/MessageInbox.h"

#include <utility>

namespace engine {

void MessageInbox::Post(NativeMessage message) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(message));
}

std::vector<NativeMessage> MessageInbox::TakeAll() {
    std::lock_guard lock(mutex_);
    return std::exchange(pending_, {});
}

bool MessageInbox::Empty() const {
    std::lock_guard lock(mutex_);
    return pending_.empty();
}

} // namespace engine
