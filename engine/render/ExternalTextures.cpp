/*
 * Keeps shared textures in a mutex-guarded map under numbers counted up from 1. Find hands out a
 * share of the ownership, so a texture someone has already found stays alive after Release drops
 * the entry.
 */
#include "engine/render/ExternalTextures.h"

#include <stdexcept>

#include "engine/Engine.h"
#include "engine/render/Texture2D.h"

namespace engine {

std::uint32_t ExternalTextures::Register(std::shared_ptr<Texture2D> texture) {
    if (!texture) {
        throw std::invalid_argument("ExternalTextures: no texture to register");
    }
    const std::lock_guard lock(mutex_);
    const std::uint32_t id = next_++;
    textures_.emplace(id, std::move(texture));
    return id;
}

std::shared_ptr<Texture2D> ExternalTextures::Find(std::uint32_t id) const {
    const std::lock_guard lock(mutex_);
    const auto it = textures_.find(id);
    return it == textures_.end() ? nullptr : it->second;
}

void ExternalTextures::Release(std::uint32_t id) {
    const std::lock_guard lock(mutex_);
    // Erasing a number that is not in the map does nothing, so releasing one twice has no further
    // effect.
    textures_.erase(id);
}

ExternalTextures& ExternalTextures::Of(Engine& engine) {
    auto registry = engine.Services().TryResolve<ExternalTextures>();
    if (!registry) {
        registry = std::make_shared<ExternalTextures>();
        engine.Services().Bind(registry);
    }
    return *registry;
}

} // namespace engine
