#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <typeinfo>

#include "bridge/camera/ObfuscatedPath.h"
#include "engine/resources/Resources.h"

namespace Havlora {

// The detection model: the raw bytes of a texture resource found at a scrambled path. The bytes
// stay where they were loaded, so the camera controller can be given their address.
class ObfuscationAsset {
public:
    using Texture = engine::Resources::Bytes;

    // A path that names no resource leaves the asset without a texture.
    ObfuscationAsset(const engine::Resources& assets, const ObfuscatedPath& path);

    // The key type of every scrambled resource path: this class, by its full name.
    static const std::type_info& key();

    // None when the path named no resource, or once disposed.
    const std::shared_ptr<const Texture>& obfuscationAsset() const { return texture_; }
    // Start and length of the texture's own bytes; raises std::runtime_error without a texture.
    std::span<const std::uint8_t> Buffer() const;
    void Dispose() { texture_.reset(); }

private:
    std::shared_ptr<const Texture> texture_;
};

} // namespace Havlora
