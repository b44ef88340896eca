#include "bridge/pictures/ImageCodec.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Havlora::ImageCodec;
using Havlora::ImageDecodeError;

// Red bottom-left corner, blue top-right, so a flipped or mirrored codec shows.
engine::Texture2D Corners(int w, int h) {
    engine::Texture2D texture(w, h, engine::TextureFormat::RGBA32, false);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            texture.SetPixel(x, y, engine::Color{0.5f, 0.5f, 0.5f, 1});
        }
    }
    texture.SetPixel(0, 0, engine::Color{1, 0, 0, 1});
    texture.SetPixel(w - 1, h - 1, engine::Color{0, 0, 1, 0.5f});
    return texture;
}

TEST(ImageCodecTest, PngRoundTripIsExactAndKeepsRowOrder) {
    const auto source = Corners(7, 5);
    const auto png = ImageCodec::EncodeToPNG(source);
    EXPECT_TRUE(ImageCodec::IsPNG(png));
    engine::Texture2D decoded(2, 2, engine::TextureFormat::RGBA32, false);
    ImageCodec::LoadImage(decoded, png);
    EXPECT_EQ(decoded.Width(), 7);
    EXPECT_EQ(decoded.Height(), 5);
    EXPECT_EQ(decoded.GetPixels32(), source.GetPixels32());
}

TEST(ImageCodecTest, JpegRoundTripIsCloseAndKeepsTheTexturesFormat) {
    // Blocks of colour, large enough for the lossy coder to keep them.
    engine::Texture2D source(32, 16, engine::TextureFormat::RGBA32, false);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 32; ++x) {
            source.SetPixel(x, y, y < 8 ? engine::Color{1, 0, 0, 1} : engine::Color{0, 0, 1, 1});
        }
    }
    const auto jpg = ImageCodec::EncodeToJPG(source, 95);
    EXPECT_TRUE(ImageCodec::IsJPEG(jpg));
    engine::Texture2D decoded(2, 2, engine::TextureFormat::RGB24, false);
    ImageCodec::LoadImage(decoded, jpg);
    EXPECT_EQ(decoded.Format(), engine::TextureFormat::RGB24);
    ASSERT_EQ(decoded.Width(), 32);
    ASSERT_EQ(decoded.Height(), 16);
    const auto bottom = decoded.GetPixel32(16, 2);
    const auto top = decoded.GetPixel32(16, 13);
    EXPECT_GT(bottom.r, 230);
    EXPECT_LT(bottom.b, 25);
    EXPECT_GT(top.b, 230);
    EXPECT_LT(top.r, 25);
    EXPECT_THROW(ImageCodec::EncodeToJPG(source, 0), std::invalid_argument);
}

TEST(ImageCodecTest, BadBytesRaiseAndLeaveTheTextureAlone) {
    const auto png = ImageCodec::EncodeToPNG(Corners(8, 8));
    const auto jpg = ImageCodec::EncodeToJPG(Corners(16, 16));
    std::vector<std::vector<std::uint8_t>> bad = {
        {},
        {'h', 'e', 'l', 'l', 'o'},
        std::vector<std::uint8_t>(png.begin(), png.begin() + 8),
        std::vector<std::uint8_t>(png.begin(), png.begin() + png.size() / 2),
        std::vector<std::uint8_t>(jpg.begin(), jpg.begin() + 3),
        std::vector<std::uint8_t>(jpg.begin(), jpg.begin() + 40),
    };
    // A PNG header claiming a huge picture (CRC left wrong, then right does not matter: refused).
    auto huge = png;
    huge[16] = 0x7F; // width's high byte
    bad.push_back(huge);
    // Random garbage after valid signatures.
    std::srand(7);
    for (const auto* signature : {&png, &jpg}) {
        auto noisy = std::vector<std::uint8_t>(signature->begin(), signature->begin() + 8);
        for (int i = 0; i < 500; ++i) {
            noisy.push_back(static_cast<std::uint8_t>(std::rand()));
        }
        bad.push_back(noisy);
    }
    for (std::size_t i = 0; i < bad.size(); ++i) {
        engine::Texture2D texture(3, 3, engine::TextureFormat::RGBA32, false);
        EXPECT_THROW(ImageCodec::LoadImage(texture, bad[i]), ImageDecodeError) << "case " << i;
        EXPECT_EQ(texture.Width(), 3) << "case " << i;
    }
}

} // namespace
