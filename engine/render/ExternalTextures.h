#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "engine/Forward.h"

namespace engine {

class Texture2D;

// Pictures that the phone side writes and the app reads by number, as a camera writes a GPU
// texture that the app then wraps. The writer fills the texture on the main thread; the
// registry itself may be used from any thread.
class ExternalTextures {
public:
    // A number, never 0, under which the texture can be found until it is released.
    std::uint32_t Register(std::shared_ptr<Texture2D> texture);
    // Null for 0, an unknown or a released number.
    std::shared_ptr<Texture2D> Find(std::uint32_t id) const;
    void Release(std::uint32_t id);

    // The engine's registry; an empty one is bound on first use.
    static ExternalTextures& Of(Engine& engine);

private:
    mutable std::mutex mutex_;
    std::uint32_t next_ = 1;
    std::map<std::uint32_t, std::shared_ptr<Texture2D>> textures_;
};

} // namespace engine
