/*
 * Looks up camera textures by number in the engine's registry. Registry() calls Of() first so that
 * Resolve has a registry to return as a shared pointer.
 */
#include "bridge/camera/ExternalTexture.h"

#include "engine/Engine.h"
#include "engine/render/ExternalTextures.h"

namespace Havlora {

std::shared_ptr<engine::ExternalTextures> ExternalTexture::Registry(engine::Engine& engine) {
    engine::ExternalTextures::Of(engine); // binds one when none is yet
    return engine.Services().Resolve<engine::ExternalTextures>();
}

std::shared_ptr<engine::Texture2D> ExternalTexture::Find(const engine::ExternalTextures& registry,
                                                         std::uint32_t id) {
    return registry.Find(id);
}

} // namespace Havlora
