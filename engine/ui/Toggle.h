#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace engine {

// An on/off box. Setting a new value tells the listeners; setting the same value does not.
class Toggle : public Component {
public:
    bool isOn = false;
    // Whether a tap toggles it (SetIsOn works either way).
    bool interactable = true;

    void SetIsOn(bool value) {
        if (value == isOn) {
            return;
        }
        isOn = value;
        onValueChanged.Raise(value);
    }

    Event<bool> onValueChanged;
};

} // namespace engine
