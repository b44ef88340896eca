#pragma once

#include <memory>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

// What draws an object in the scene with a material, as state; sprite renderers are one kind.
class Renderer : public Component {
public:
    // None until one is given; what the renderer draws its main texture with.
    std::shared_ptr<Material> material;
};

} // namespace engine
