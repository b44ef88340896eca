#pragma once

#include <cstdint>
#include <memory>

#include "engine/Forward.h"

namespace engine {
class ExternalTextures;
}

namespace Havlora {

// The app's view of a texture that the camera side draws into, found by the number it gives.
class ExternalTexture {
public:
    ExternalTexture() = delete;

    // The engine's registry of such textures, shared so a class-wide texture can tell which
    // engine it came from.
    static std::shared_ptr<engine::ExternalTextures> Registry(engine::Engine& engine);
    // The texture under `id`; none for 0 or an unknown number.
    static std::shared_ptr<engine::Texture2D> Find(const engine::ExternalTextures& registry,
                                                   std::uint32_t id);
};

} // namespace Havlora
