#pragma once

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace TovixHavlora {

// Raises OnTimer once the object has stayed enabled for `seconds` of game time; each enabling
// starts the full delay again.
class VessaEventOnTimer : public engine::Component {
public:
    VessaEventOnTimer() = default;
    explicit VessaEventOnTimer(float delay) : seconds(delay) {}

    engine::Event<> OnTimer;
    float seconds = 0;

protected:
    void OnEnable() override;

private:
    engine::Routine Wait();
};

} // namespace TovixHavlora
