#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace engine {

// A clickable UI element. Headless, a click is Click(), which raises onClick.
class Button : public Component {
public:
    void RemoveAllListeners() { onClick.Clear(); }
    // A hidden, disabled or not interactable button cannot be clicked; returns whether the click
    // went through.
    bool Click();

    Event<> onClick;
    // Whether it takes clicks; it stays shown either way.
    bool interactable = true;
};

} // namespace engine
