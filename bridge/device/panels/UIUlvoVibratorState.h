#pragma once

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
};

} // namespace Havlora
