#pragma once

#include <vector>

#include "bridge/device/UlvoToothbrushZone.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"

namespace Havlora {

// One status line on its object's text: the heaviest zone candidate of the toothbrush.
class UIUlvoPositionState : public engine::Component {
public:
    void OnUlvoRawDetectedZone(const std::vector<UlvoToothbrushZone>& zones);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription subscription_; // while enabled
};

} // namespace Havlora
