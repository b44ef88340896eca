#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventTrigger.h"

namespace engine {

// A clickable UI element. Headless, a click is Click(), which raises onClick.
class Button : public Component {
public:
    void RemoveAllListeners() { onClick.Clear(); }
    // A hidden, disabled or not interactable button cannot be clicked; returns whether the click
    // went through.
    bool Click();
    // How the event system hands it a pointer click; a button with its own press handling
    // overrides it. Clicks, by default.
    virtual void OnPointerClick(const PointerEventData& eventData);

    Event<> onClick;
    // Whether it takes clicks; it stays shown either way.
    bool interactable = true;
    // The graphic that shows the button's state (an Image, RawImage or Text); none when unset.
    std::weak_ptr<Component> targetGraphic;
};

} // namespace engine
