#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace Havlora {

// Colours a tooth picture by steps, from dirty to clean.
class ToothChangeColor : public engine::Component {
public:
    static constexpr int CurrentStep = -1;
    // Dirty, weakly clean, clean: the order of GameDataManager::CleanState.
    static const std::vector<engine::Color>& CleanSteps();

    std::vector<engine::Color> steps;
    float indexColor = 0;

    // The image takes steps[index]; CurrentStep means the whole part of indexColor. A step
    // outside the list is logged and changes nothing.
    void changeColor(int index);
    // Moves indexColor on by val while it is below the last step, then shows that step.
    void nextStep(float val);
};

} // namespace Havlora
