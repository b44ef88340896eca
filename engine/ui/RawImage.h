#pragma once

#include <memory>
#include <utility>

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"

namespace engine {

// A UI element that shows a whole texture (a render texture too), tinted by its colour.
class RawImage : public Component {
public:
    RawImage() = default;
    explicit RawImage(std::shared_ptr<Texture2D> shown) : texture(std::move(shown)) {}

    // The material drawing passes through: the one given, unless a masking step swaps it.
    // Nothing masks here, so it comes back as it is.
    virtual std::shared_ptr<Material> GetModifiedMaterial(std::shared_ptr<Material> baseMaterial) {
        return baseMaterial;
    }

    // None: nothing is shown.
    std::shared_ptr<Texture2D> texture;
    Color color = Color::White();
    // None: the default UI material.
    std::shared_ptr<Material> material;
    // Whether a pointer over it hits it (see EventSystem).
    bool raycastTarget = true;
};

} // namespace engine
