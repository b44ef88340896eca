#pragma once

#include <array>

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"

namespace Havlora {

// One status line on its object's text: whether the toothbrush's motor runs.
class UIUlvoVibratorState : public engine::Component {
public:
    void OnUlvoStartRunning();
    void OnUlvoStopRunning();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::array<engine::Subscription, 2> subscriptions_; // while enabled
};

} // namespace Havlora
