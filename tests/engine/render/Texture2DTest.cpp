/*
 * Checks how a texture turns colours into stored bytes and back, for each pixel format, and what
 * it refuses. Pixels run left to right in rows from the bottom up, in lists, raw bytes and
 * coordinates alike. Sizes, coordinates and list lengths that do not fit throw.
 */
#include "engine/render/Texture2D.h"

#include "engine/render/Screen.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Texture2DTest, WritesClampAndRoundToEightBits) {
    engine::Texture2D tex(1, 1);
    tex.SetPixel(0, 0, {1.5f, -0.2f, 0.5f, 0.2f});
    // 1.5 and -0.2 clamp to 255 and 0; 0.5 * 255 = 127.5 rounds up to 128, and 0.2 * 255 is 51.
    EXPECT_EQ(tex.GetPixel32(0, 0), (engine::Color32{255, 0, 128, 51}));
    // Reading gives the stored byte over 255, so 0.5 comes back as about 0.502.
    EXPECT_EQ(tex.GetPixel(0, 0), (engine::Color{1, 0, 128 / 255.0f, 51 / 255.0f}));
}

TEST(Texture2DTest, FormatsStoreChannelsInTheirOrderRowsFromTheBottom) {
    const engine::Color32 c{10, 20, 30, 40};
    struct Case {
        engine::TextureFormat format;
        std::vector<std::uint8_t> bytes;
        // Differs from what was written only for RGB24, which stores no alpha and reads back as
        // opaque.
        engine::Color32 readBack;
    };
    const Case cases[] = {
        {engine::TextureFormat::RGBA32, {10, 20, 30, 40}, c},
        {engine::TextureFormat::ARGB32, {40, 10, 20, 30}, c},
        {engine::TextureFormat::RGB24, {10, 20, 30}, {10, 20, 30, 255}},
    };
    for (const Case& k : cases) {
        engine::Texture2D tex(2, 2, k.format);
        tex.SetPixels32(std::vector<engine::Color32>{{}, {}, c, {}}); // (0, 1): first pixel of row 1
        const auto raw = tex.GetRawData();
        const std::size_t bpp = k.bytes.size();
        ASSERT_EQ(raw.size(), 4 * bpp);
        // The two pixels of row 0 come first, so the third one fills bytes 8 to 11 at four bytes
        // each, or 6 to 8 at three.
        EXPECT_EQ(std::vector<std::uint8_t>(raw.begin() + 2 * bpp, raw.begin() + 3 * bpp), k.bytes);
        EXPECT_EQ(tex.GetPixel32(0, 1), k.readBack);
    }
}

TEST(Texture2DTest, ResizeKeepsFormatAndClears) {
    engine::Texture2D tex(2, 2, engine::TextureFormat::RGB24, false);
    tex.SetPixel(1, 1, {1, 1, 1, 1});
    tex.Resize(3, 1);
    EXPECT_EQ(tex.Width(), 3);
    EXPECT_EQ(tex.Height(), 1);
    EXPECT_EQ(tex.Format(), engine::TextureFormat::RGB24);
    EXPECT_FALSE(tex.HasMipMap());
    // The white pixel is gone, and alpha is 255 because the format has none to clear.
    EXPECT_EQ(tex.GetPixels32(), std::vector<engine::Color32>(3, engine::Color32{0, 0, 0, 255}));
}

TEST(Texture2DTest, MisuseThrows) {
    engine::Texture2D tex(2, 2);
    EXPECT_THROW(engine::Texture2D(0, 3), std::invalid_argument);
    EXPECT_THROW(tex.Resize(2, -1), std::invalid_argument);
    EXPECT_THROW(tex.GetPixel(2, 0), std::out_of_range);
    EXPECT_THROW(tex.SetPixel(0, -1, {}), std::out_of_range);
    EXPECT_THROW(tex.SetPixels(std::vector<engine::Color>(3)), std::invalid_argument);
    // Four pixels of four bytes need 16, so this is one byte short.
    EXPECT_THROW(tex.LoadRawData(std::vector<std::uint8_t>(15)), std::invalid_argument);
}

TEST(Texture2DTest, ReadPixelsCopiesAScreenRectangleToAnOffset) {
    engine::Screen screen(4, 3);
    screen.Frame().SetPixel(2, 1, {1, 0, 0, 1});
    screen.Frame().SetPixel(3, 2, {0, 1, 0, 1});
    engine::Texture2D tex(3, 3);
    // The 2.7 is cut to 2; rounded to 3, the rectangle would run past the 4 columns. Source (2, 1)
    // lands on (1, 0), and (3, 2) on (2, 1).
    tex.ReadPixels(engine::Rect{2.7f, 1, 2, 2}, 1, 0, screen);
    EXPECT_EQ(tex.GetPixel32(1, 0), (engine::Color32{255, 0, 0, 255}));
    EXPECT_EQ(tex.GetPixel32(2, 1), (engine::Color32{0, 255, 0, 255}));
    EXPECT_EQ(tex.GetPixel32(0, 0), (engine::Color32{}));
    // The first rectangle overruns the screen, 3 + 2 > 4; the next overruns the texture, 2 + 2 >
    // 3.
    EXPECT_THROW(tex.ReadPixels(engine::Rect{3, 0, 2, 1}, 0, 0, screen), std::out_of_range);
    EXPECT_THROW(tex.ReadPixels(engine::Rect{0, 0, 2, 2}, 2, 0, screen), std::out_of_range);
}

} // namespace
