#include "bridge/camera/ObfuscationAsset.h"

#include <stdexcept>

namespace Havlora {

ObfuscationAsset::ObfuscationAsset(const engine::Resources& assets, const ObfuscatedPath& path) {
    const std::string clear = path.GetClearPath(key());
    if (clear.empty()) {
        return;
    }
    // An empty file holds no model either.
    if (auto loaded = assets.LoadBytes(clear); loaded && !loaded->empty()) {
        texture_ = std::make_shared<const Texture>(std::move(*loaded));
    }
}

const std::type_info& ObfuscationAsset::key() {
    return typeid(ObfuscationAsset);
}

std::span<const std::uint8_t> ObfuscationAsset::Buffer() const {
    if (!texture_) {
        // The clear path stays out of the message: it is kept scrambled on purpose.
        throw std::runtime_error("ObfuscationAsset: the configured model resource was not found");
    }
    return {texture_->data(), texture_->size()};
}

} // namespace Havlora
