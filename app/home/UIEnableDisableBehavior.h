#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace TovixApp {

// Relays its object being shown and hidden.
class UIEnableDisableBehavior : public engine::Component {
public:
    engine::Event<> OnEnableEvent;
    engine::Event<> OnDisableEvent;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace TovixApp
