/*
 * Passes material modification straight on to engine::RawImage, adding nothing of its own.
 */
#include "bridge/camera/CustomizRawImage.h"

#include <utility>

namespace Havlora {

std::shared_ptr<engine::Material>
CustomizRawImage::GetModifiedMaterial(std::shared_ptr<engine::Material> baseMaterial) {
    return engine::RawImage::GetModifiedMaterial(std::move(baseMaterial));
}

} // namespace Havlora
