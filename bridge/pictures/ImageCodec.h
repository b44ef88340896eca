#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "engine/render/Texture2D.h"

namespace engine {
class SettingsStore;
}
enum class PictureType : std::int32_t;

namespace Havlora {

// Bytes that are no PNG or JPEG image, or one that cannot be read.
class ImageDecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How large a decoded picture may be. The largest the app shows is a gallery photo, taken at
// screen size or by a phone camera (12 M pixels); 16 M pixels (4096 x 4096) holds either, and
// keeps a decoded picture at 64 MB of RGBA. An avatar is shown at a few hundred pixels, so it
// gets 1 M pixels (1024 x 1024, 4 MB): a larger one only costs memory and main-thread time.
struct DecodeLimits {
    static constexpr const char* maxPixelsKey = "PictureMaxDecodedPixels";
    static constexpr std::int64_t defaultMaxPixels = 4096LL * 4096;
    static constexpr std::int64_t avatarMaxPixels = 1024LL * 1024;

    std::int64_t maxPixels = defaultMaxPixels;

    // The setting when it is between 1 and ImageCodec::hardMaxPixels, else the default.
    static DecodeLimits FromSettings(const engine::SettingsStore& settings);
    // The bound of one use: gallery photos and their thumbnails take the setting's; avatars the
    // smaller of it and avatarMaxPixels.
    static DecodeLimits For(PictureType type, const engine::SettingsStore& settings);
};

// PNG and JPEG files to and from textures. Files keep their rows from the top, textures from
// the bottom; the codec turns them over.
class ImageCodec {
public:
    ImageCodec() = delete;

    // Bounds no setting can raise; each side is also capped.
    static constexpr int maxSide = 16384;
    static constexpr std::int64_t hardMaxPixels = 64LL * 1024 * 1024;
    // What libpng may take for one ancillary chunk (text, colour profile), and how many it keeps.
    static constexpr std::size_t maxPngChunkBytes = 1024 * 1024;
    static constexpr int maxPngCachedChunks = 64;

    // RGBA PNG of the texture.
    static std::vector<std::uint8_t> EncodeToPNG(const engine::Texture2D& texture);
    // RGB JPEG of the texture; alpha is dropped. Quality 1 to 100.
    static std::vector<std::uint8_t> EncodeToJPG(const engine::Texture2D& texture, int quality = 75);

    // Decodes a PNG or JPEG (told apart by their signatures) into the texture, which takes the
    // image's size and keeps its format and mipmap flag. The declared size is checked against
    // the limits before any pixel is decoded. Raises ImageDecodeError on bad or too large
    // pictures and leaves the texture as it was.
    static void LoadImage(engine::Texture2D& texture, std::span<const std::uint8_t> bytes,
                          const DecodeLimits& limits = {});

    static bool IsPNG(std::span<const std::uint8_t> bytes);
    static bool IsJPEG(std::span<const std::uint8_t> bytes);
};

} // namespace Havlora
