#pragma once

#include <memory>

#include "engine/ui/RawImage.h"

namespace Havlora {

// A raw image for custom materials: the material given passes the masking step as it is.
class CustomizRawImage : public engine::RawImage {
public:
    using engine::RawImage::RawImage;

    std::shared_ptr<engine::Material>
    GetModifiedMaterial(std::shared_ptr<engine::Material> baseMaterial) override;
};

} // namespace Havlora
