/*
 * Shows one step of a colour list on the object's image, either a given step or the one a
 * fractional progress value has reached.
 */
#include "game/teeth/ToothChangeColor.h"

#include <cmath>
#include <string>

#include "core/logging/MobileDebugView.h"
#include "core/utils/GameObjectExtensions.h"
#include "engine/ui/Image.h"

namespace Havlora {

const std::vector<engine::Color>& ToothChangeColor::CleanSteps() {
    static const std::vector<engine::Color> steps{
        {0.55f, 0.45f, 0.2f, 1}, {0.85f, 0.8f, 0.55f, 1}, {1, 1, 1, 1}};
    return steps;
}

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
    // With three steps and val 0.5, indexColor goes from 0 to 0.5 (step 0), 1 (step 1), 1.5 (step
    // 1) and 2 (step 2), then stays. An empty list gives a limit of -1, so from 0 nothing is shown
    // or logged.
    if (!(indexColor < static_cast<float>(steps.size()) - 1.0f)) {
        return;
    }
    indexColor += val;
    changeColor(CurrentStep);
}

} // namespace Havlora
