/*
 * Keeps callbacks in entries by event type and raises the matching ones in order.
 */
#include "engine/ui/EventTrigger.h"

namespace engine {

EventTrigger::Entry& EventTrigger::AddEntry(EventTriggerType eventID) {
    return *triggers.emplace_back(std::make_shared<Entry>(eventID));
}

void EventTrigger::Raise(EventTriggerType eventID, const PointerEventData& data) const {
    // Callbacks may change the list while it is walked; an entry removed meanwhile still runs this
    // time.
    const auto snapshot = triggers;
    for (const auto& entry : snapshot) {
        if (entry != nullptr && entry->eventID == eventID) {
            entry->callback.Raise(data);
        }
    }
}

CallbackKey EventTrigger::NewKey() {
    CallbackKey key;
    key.owner = this;
    key.serial = ++lastSerial_;
    return key;
}

} // namespace engine
