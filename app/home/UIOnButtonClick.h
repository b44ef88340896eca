#pragma once

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"

namespace TovixApp {

// Relays the clicks of the button on its object, from its start on, beside the button's other
// listeners. Without a button the missing component is logged and nothing is relayed.
class UIOnButtonClick : public engine::Component {
public:
    engine::Event<> OnClick;

protected:
    void Start() override;

private:
    engine::Subscription click_;
};

} // namespace TovixApp
