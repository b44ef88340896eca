#include "game/teeth/ToothChangeColor.h"

#include <cmath>
#include <string>

#include "core/logging/MobileDebugView.h"
#include "core/utils/GameObjectExtensions.h"
#include "engine/ui/Image.h"

namespace Havlora {

void ToothChangeColor::changeColor(int index) {
    const int step = index == CurrentStep ? static_cast<int>(std::floor(indexColor)) : index;
    if (step < 0 || static_cast<std::size_t>(step) >= steps.size()) {
        MobileDebugView::LogError(Object().Name() + ": no colour step " + std::to_string(step));
        return;
    }
    const engine::Color colour = steps[static_cast<std::size_t>(step)];
    TovixCore::GameObjectExtensions::DoWithComponent<engine::Image>(
        *this, [&](engine::Image& image) { image.color = colour; });
}

void ToothChangeColor::nextStep(float val) {
    if (!(indexColor < static_cast<float>(steps.size()) - 1.0f)) {
        return;
    }
    indexColor += val;
    changeColor(CurrentStep);
}

} // namespace Havlora
