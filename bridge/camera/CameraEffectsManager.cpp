/*
 * Swaps the material of this object's raw image, either directly or by a checked index into
 * effects.
 */
#include "bridge/camera/CameraEffectsManager.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/utils/GameObjectExtensions.h"
#include "engine/render/Material.h"
#include "engine/ui/RawImage.h"

namespace Havlora {

void CameraEffectsManager::AddEffectByIndex(int index) {
    // With three effects, 0 to 2 pass while -1 and 3 raise; an empty list refuses every index.
    if (index < 0 || static_cast<std::size_t>(index) >= effects.size()) {
        throw std::out_of_range("no camera effect at index " + std::to_string(index) + " of " +
                                std::to_string(effects.size()));
    }
    AddEffectByMat(effects[static_cast<std::size_t>(index)]);
}

void CameraEffectsManager::AddEffectByMat(std::shared_ptr<engine::Material> mat) {
    TovixCore::GameObjectExtensions::DoWithComponent<engine::RawImage>(
        *this, [&mat](engine::RawImage& image) { image.material = std::move(mat); });
}

} // namespace Havlora
