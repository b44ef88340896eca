#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "engine/render/Texture2D.h"

namespace Havlora {

// Bytes that are no PNG or JPEG image, or one that cannot be read.
class ImageDecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// PNG and JPEG files to and from textures. Files keep their rows from the top, textures from
// the bottom; the codec turns them over.
class ImageCodec {
public:
    ImageCodec() = delete;

    // Larger pictures are refused before any pixel memory is taken.
    static constexpr int maxSide = 16384;
    static constexpr std::int64_t maxPixels = 64LL * 1024 * 1024;

    // RGBA PNG of the texture.
    static std::vector<std::uint8_t> EncodeToPNG(const engine::Texture2D& texture);
    // RGB JPEG of the texture; alpha is dropped. Quality 1 to 100.
    static std::vector<std::uint8_t> EncodeToJPG(const engine::Texture2D& texture, int quality = 75);

    // Decodes a PNG or JPEG (told apart by their signatures) into the texture, which takes the
    // image's size and keeps its format and mipmap flag. Raises ImageDecodeError on bad bytes
    // and leaves the texture as it was.
    static void LoadImage(engine::Texture2D& texture, std::span<const std::uint8_t> bytes);

    static bool IsPNG(std::span<const std::uint8_t> bytes);
    static bool IsJPEG(std::span<const std::uint8_t> bytes);
};

} // namespace Havlora
