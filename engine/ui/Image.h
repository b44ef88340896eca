#pragma once

#include <memory>
#include <utility>

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {

// A UI picture: its sprite tinted by its colour, or a flat colour without one.
class Image : public Component {
public:
    Image() = default;
    explicit Image(Color value) : color(value) {}
    explicit Image(std::shared_ptr<const Sprite> picture) : sprite(std::move(picture)) {}

    Color color = Color::White();
    std::shared_ptr<const Sprite> sprite;
    // None: the default UI material.
    std::shared_ptr<Material> material;
};

} // namespace engine
