/*
 * Checks that drawing a webcam picture through the rotation material puts each source pixel where
 * the angle and the mirroring say. Numbered makes a source whose red values encode positions,
 * Webcam packs angle and mirroring into a material, and Rows reads a target back for comparison
 * with literal grids. A second test runs Draw and Sample on equal targets and expects equal
 * pixels, so Sample acts as the reference there. The last test blits with a plain material and
 * expects the picture unchanged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/camera/WebcamRotationShader.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace {

using engine::Color32;
using engine::Texture2D;
using engine::TextureFormat;
using Havlora::WebcamRotationShader;

// A picture whose pixel (x, y) has red x * 10 + y, so a target pixel says where it came from.
Texture2D Numbered(int width, int height, TextureFormat format) {
    Texture2D texture(width, height, format, false);
    std::vector<Color32> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Red tells positions apart while the height is at most 10 and the value fits a byte;
            // the 7 by 5 source ends at 6 * 10 + 4 = 64. Green, blue and alpha differ from each
            // other, so swapped channels show up too.
            pixels.push_back({static_cast<std::uint8_t>(x * 10 + y), 7, 9, 200});
        }
    }
    texture.SetPixels32(pixels);
    return texture;
}

// Rows from the top, each pixel as its source number.
std::vector<std::vector<int>> Rows(const Texture2D& texture) {
    std::vector<std::vector<int>> rows;
    // Row 0 is the bottom of the picture, so y counts down to give the top row first, as the
    // expected grids are written.
    for (int y = texture.Height() - 1; y >= 0; --y) {
        std::vector<int> row;
        for (int x = 0; x < texture.Width(); ++x) {
            row.push_back(texture.GetPixel32(x, y).r);
        }
        rows.push_back(row);
    }
    return rows;
}

// Angles are in degrees, counter-clockwise, and enter the matrix negated. The mirror flag is
// inverted on its way in: 0 gives the mirrored picture, 1 the plain one.
engine::Material Webcam(float rotation, bool flipped) {
    engine::Material material(WebcamRotationShader::Create());
    material.SetMatrix(WebcamRotationShader::kRotation, engine::Matrix4x4::RotationZ(-rotation));
    material.SetFloat(WebcamRotationShader::kFlip, flipped ? 0.0f : 1.0f);
    return material;
}

TEST(WebcamRotationShader, TurnsAndMirrorsASmallFrameIntoTheDisplay) {
    // Source, top row first:   1 11 21
    //                           0 10 20
    const Texture2D source = Numbered(3, 2, TextureFormat::RGBA32);
    // A quarter turn swaps the sides, so the 3 by 2 source fills a target of 2 by 3.
    engine::RenderTexture display(2, 3, 0);

    // Mirrored, then a quarter turn clockwise (270 counter-clockwise).
    engine::Graphics::Blit(source, display, Webcam(270, true));
    // The mirrored source reads 21 11 1 over 20 10 0. Turned clockwise, its left column, read from
    // the bottom up, becomes the top row: 20 21.
    EXPECT_EQ(Rows(display), (std::vector<std::vector<int>>{{20, 21}, {10, 11}, {0, 1}}));
    // Colour and alpha survive the change of byte order.
    EXPECT_EQ(display.GetPixel32(0, 0), (Color32{0, 7, 9, 200}));

    engine::Graphics::Blit(source, display, Webcam(270, false));
    EXPECT_EQ(Rows(display), (std::vector<std::vector<int>>{{0, 1}, {10, 11}, {20, 21}}));

    // Counter-clockwise, the source's right column, read from the top down, becomes the top row:
    // 21 20.
    engine::Graphics::Blit(source, display, Webcam(90, false));
    EXPECT_EQ(Rows(display), (std::vector<std::vector<int>>{{21, 20}, {11, 10}, {1, 0}}));

    engine::RenderTexture upright(3, 2, 0);
    engine::Graphics::Blit(source, upright, Webcam(0, true));
    EXPECT_EQ(Rows(upright), (std::vector<std::vector<int>>{{21, 11, 1}, {20, 10, 0}}));
    engine::Graphics::Blit(source, upright, Webcam(180, false));
    EXPECT_EQ(Rows(upright), (std::vector<std::vector<int>>{{20, 10, 0}, {21, 11, 1}}));
}

TEST(WebcamRotationShader, TheRowLoopDrawsWhatSamplingDraws) {
    struct Case {
        float rotation;
        bool flipped;
        TextureFormat from;
        TextureFormat to;
        bool sideways; // the target has the source's size swapped
    };
    // Angles outside 0 to 360 count by their remainder: -90 lands where 270 does, and 450 where 90
    // does.
    const std::vector<Case> cases = {
        {270, true, TextureFormat::RGBA32, TextureFormat::ARGB32, true},
        {-90, false, TextureFormat::ARGB32, TextureFormat::RGBA32, true},
        {90, true, TextureFormat::RGBA32, TextureFormat::RGBA32, true},
        {180, true, TextureFormat::RGB24, TextureFormat::ARGB32, false},
        {0, false, TextureFormat::RGBA32, TextureFormat::RGB24, false},
        {450, true, TextureFormat::RGBA32, TextureFormat::ARGB32, true},
        // Upright and upside down, mirrored or not, rows of four pixels and the rest.
        {0, true, TextureFormat::RGBA32, TextureFormat::ARGB32, false},
        {0, false, TextureFormat::ARGB32, TextureFormat::RGBA32, false},
        {180, false, TextureFormat::RGBA32, TextureFormat::ARGB32, false},
        {180, true, TextureFormat::RGBA32, TextureFormat::RGBA32, false},
        // Not a quarter turn, or sizes that do not match: both sample.
        {30, true, TextureFormat::RGBA32, TextureFormat::ARGB32, true},
        {270, true, TextureFormat::RGBA32, TextureFormat::ARGB32, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rotation) + (c.flipped ? " flipped" : ""));
        const Texture2D source = Numbered(7, 5, c.from);
        Texture2D fast(c.sideways ? 5 : 7, c.sideways ? 7 : 5, c.to, false);
        // Same size and format as the other target, so whatever a format such as RGB24 cannot hold
        // is missing from both and cannot cause a difference.
        Texture2D reference(fast.Width(), fast.Height(), c.to, false);
        const auto material = Webcam(c.rotation, c.flipped);
        WebcamRotationShader::Draw(source, fast, material);
        WebcamRotationShader::Sample(source, reference, material);
        EXPECT_EQ(fast.GetPixels32(), reference.GetPixels32());
    }
}

TEST(WebcamRotationShader, ABlitWithoutATextureProgramStillCopies) {
    const Texture2D source = Numbered(3, 2, TextureFormat::RGBA32);
    engine::RenderTexture target(3, 2, 0);
    engine::Graphics::Blit(source, target, engine::Material(std::make_shared<engine::Shader>("Plain")));
    EXPECT_EQ(Rows(target), Rows(source));
}

} // namespace
