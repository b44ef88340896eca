// Arbitrary bytes as PNG and JPEG files, decoded under the app's default bound. A decoded picture
// beyond the bound, a texture changed by a refused file, or a decoder that takes more memory than
// libFuzzer allows (-rss_limit_mb, -malloc_limit_mb) is a finding. The first byte, when it is
// not the start of a signature, picks a smaller bound so that both sides of it are reached.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "Require.h"
#include "bridge/pictures/ImageCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    Havlora::DecodeLimits limits;
    if (!bytes.empty() && bytes[0] != 0x89 && bytes[0] != 0xFF) {
        limits.maxPixels = 1 + static_cast<std::int64_t>(bytes[0]) * 64;
        bytes = bytes.subspan(1);
    }
    engine::Texture2D texture(1, 1, engine::TextureFormat::RGBA32, false);
    try {
        Havlora::ImageCodec::LoadImage(texture, bytes, limits);
    } catch (const Havlora::ImageDecodeError&) {
        Require(texture.Width() == 1 && texture.Height() == 1, "a refused file leaves the texture alone");
        return 0;
    }
    Require(static_cast<std::int64_t>(texture.Width()) * texture.Height() <= limits.maxPixels,
            "a decoded picture stays within the bound");
    return 0;
}
