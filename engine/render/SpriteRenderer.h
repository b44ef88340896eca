#pragma once

#include <memory>
#include <utility>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// A sprite drawn in the scene, as state.
class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::shared_ptr<const Sprite> value) : sprite(std::move(value)) {}

    // None: nothing is drawn.
    std::shared_ptr<const Sprite> sprite;
    Color color = Color::White();
    // Mirrored horizontally or vertically.
    bool flipX = false;
    bool flipY = false;
    // Drawn over renderers with a lower order.
    int sortingOrder = 0;
};

} // namespace engine
