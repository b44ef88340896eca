#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace Havlora {

// Tells the end screen whether this game's special reward was collected.
class UIEventOnRewards : public engine::Component {
public:
    engine::Event<> OnRewards;
    engine::Event<> OnNoRewards;

    void UnlockReward(bool state);
};

} // namespace Havlora
