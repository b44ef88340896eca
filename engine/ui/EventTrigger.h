#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

enum class EventTriggerType {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    Drag,
    Drop,
    Scroll,
    UpdateSelected,
    Select,
    Deselect,
    Move,
    InitializePotentialDrag,
    BeginDrag,
    EndDrag,
    Submit,
    Cancel
};

struct PointerEventData {
    Vector2 position;
    // Where the primary pointer went down.
    Vector2 pressPosition;
    // A drag handler under the press is being dragged (see EventSystem).
    bool dragging = false;
};

// Routes pointer events of a scene object to lists of callbacks, one list per trigger entry.
// Several entries may share an event type; raising that type runs all of them in entry order.
class EventTrigger : public Component {
public:
    using Callback = Event<const PointerEventData&>::Callback;

    struct Entry {
        explicit Entry(EventTriggerType id) : eventID(id) {}
        EventTriggerType eventID;
        Event<const PointerEventData&> callback;
    };

    // Appends a new, empty entry for that event type.
    Entry& AddEntry(EventTriggerType eventID);

    // Runs every entry of that type, in order. Entries added by a callback run from the next raise.
    void Raise(EventTriggerType eventID, const PointerEventData& data) const;

    // A key no other subscription of this trigger has, for callbacks without an owner object.
    CallbackKey NewKey();

    // Shared so that a raise in progress keeps the entries it runs alive.
    std::vector<std::shared_ptr<Entry>> triggers;

private:
    std::size_t lastSerial_ = 0;
};

} // namespace engine
