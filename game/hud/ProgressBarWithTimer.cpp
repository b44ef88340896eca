/*
 * Stores the limited ratio and copies it into the material of the image on the same object;
 * without a material just the stored value changes.
 */
#include "game/hud/ProgressBarWithTimer.h"

#include <algorithm>
#include <cmath>

#include "core/utils/GameObjectExtensions.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"

namespace Havlora {

void ProgressBarWithTimer::Ratio(float value) {
    // 1.2 becomes 1, and -0.01 becomes 0.01.
    ratio = std::abs(std::min(value, 1.0f));
    TovixCore::GameObjectExtensions::DoWithComponent<engine::Image>(*this, [this](engine::Image& image) {
        if (image.material) {
            image.material->SetFloat(RatioParameter, ratio);
        }
    });
}

} // namespace Havlora
