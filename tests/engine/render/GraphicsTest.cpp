/*
 * Checks exact quarter-turn matrices and blits from one texture into another. For each target
 * pixel, a material's shader program receives the source, a point in 0 to 1 coordinates and the
 * material, and returns the colour; without a program the source is copied. Source pixels have
 * distinct grey levels, so a target pixel's value tells which source pixel it came from.
 */
#include "engine/render/Graphics.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/math/Matrix4x4.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

namespace {

using engine::Color;
using engine::Graphics;
using engine::Material;
using engine::Matrix4x4;
using engine::RenderTexture;
using engine::Shader;
using engine::Texture2D;
using engine::Vector2;
using engine::Vector3;

// Pixel (x, y) of a texture as a grey level that names it: (10 x + y) / 255.
Color Named(int x, int y) {
    // Whole steps of 1/255 fit an 8-bit channel exactly; pixel (3, 1) gets level 31. Names stay
    // distinct while y is below 10, and in range while 10 x + y is at most 255.
    const float level = static_cast<float>(10 * x + y) / 255.0f;
    return {level, level, level, 1};
}

Texture2D NamedTexture(int width, int height) {
    Texture2D texture(width, height, engine::TextureFormat::RGBA32, false);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            texture.SetPixel(x, y, Named(x, y));
        }
    }
    return texture;
}

TEST(Matrix4x4Test, AQuarterTurnAboutZIsExact) {
    const Matrix4x4 turn = Matrix4x4::RotationZ(-90);
    // Compared without a tolerance on purpose: a cosine computed from a rounded pi leaves a tiny
    // remainder where 0 belongs, and the product below would then miss the identity.
    EXPECT_EQ(turn(0, 0), 0.0f);
    EXPECT_EQ(turn(0, 1), 1.0f);
    EXPECT_EQ(turn(1, 0), -1.0f);
    EXPECT_EQ(turn(1, 1), 0.0f);
    EXPECT_EQ(turn(2, 2), 1.0f);
    EXPECT_EQ(turn(3, 3), 1.0f);
    EXPECT_EQ(turn.MultiplyPoint3x4(Vector3{1, 0, 0}), (Vector3{0, -1, 0})) << "-90 degrees takes x to -y";
    EXPECT_EQ(Matrix4x4::RotationZ(90) * turn, Matrix4x4::Identity());

    const Matrix4x4 third = Matrix4x4::RotationZ(30);
    EXPECT_NEAR(third(0, 0), 0.8660254f, 1e-6f);
    EXPECT_NEAR(third(1, 0), 0.5f, 1e-6f);
}

TEST(GraphicsTest, APlainBlitStretchesTheSourceOverTheTarget) {
    const Texture2D source = NamedTexture(2, 2);
    RenderTexture target(4, 2, 0);
    Graphics::Blit(source, target);
    for (int x = 0; x < 4; ++x) {
        // Target columns 0 and 1 come from source column 0, and columns 2 and 3 from column 1,
        // hence x / 2.
        EXPECT_EQ(target.GetPixel32(x, 0), source.GetPixel32(x / 2, 0)) << x;
        EXPECT_EQ(target.GetPixel32(x, 1), source.GetPixel32(x / 2, 1)) << x;
    }
    EXPECT_FALSE(target.HasMipMap());
    EXPECT_EQ(target.Format(), engine::TextureFormat::ARGB32);
}

TEST(GraphicsTest, AShaderDrawsEveryTargetPixelWithTheMaterialsParameters) {
    // Reads the source at the target point turned by "_Rotation" about the centre.
    auto turning =
        std::make_shared<Shader>("Turn", [](const Texture2D& source, Vector2 uv, const Material& m) {
            // The matrix turns about the origin, so the centre of the image is moved there first
            // and moved back after the turn.
            const Vector3 p = m.GetMatrix("_Rotation").MultiplyPoint3x4(Vector3{uv.x - 0.5f, uv.y - 0.5f, 0});
            return Graphics::Sample(source, Vector2{p.x + 0.5f, p.y + 0.5f});
        });
    Material material(turning);
    EXPECT_EQ(material.GetMatrix("_Rotation"), Matrix4x4::Identity()) << "unset reads as the identity";
    EXPECT_EQ(material.GetFloat("_Flip"), 0.0f);
    material.SetMatrix("_Rotation", Matrix4x4::RotationZ(-90));
    material.SetFloat("_Flip", 1);
    EXPECT_TRUE(material.HasMatrix("_Rotation"));
    EXPECT_EQ(material.GetFloat("_Flip"), 1.0f);

    const Texture2D landscape = NamedTexture(4, 2);
    RenderTexture portrait(2, 4, 24);
    Graphics::Blit(landscape, portrait, material);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 2; ++x) {
            // Target (0, 0) has its centre at (0.25, 0.125), or (-0.25, -0.375) from the middle.
            // The turn takes (x, y) to (y, -x), giving (-0.375, 0.25), and moving back gives
            // (0.125, 0.75): column 0, row 1 of the 4 x 2 source.
            EXPECT_EQ(portrait.GetPixel32(x, y), landscape.GetPixel32(y, 1 - x)) << x << "," << y;
        }
    }
    EXPECT_EQ(portrait.Depth(), 24);
}

TEST(GraphicsTest, AMaterialWithoutAProgramCopies) {
    const Texture2D source = NamedTexture(3, 3);
    Texture2D target(3, 3, engine::TextureFormat::RGB24, false);
    // A shader made from a name alone and a material made without a shader are the two ways to
    // have no program.
    Graphics::Blit(source, target, Material(std::make_shared<Shader>("Editor-made")));
    Graphics::Blit(source, target, Material());
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(target.GetPixel32(x, y), source.GetPixel32(x, y));
        }
    }
}

TEST(GraphicsTest, SamplesOutsideTheSourceTakeTheNearestEdge) {
    const Texture2D source = NamedTexture(2, 2);
    EXPECT_EQ(Graphics::Sample(source, Vector2{-1, -1}), source.GetPixel(0, 0));
    // x = 2 is held to the last column, while 0.9 x 2 rows = 1.8 falls in row 1 by itself.
    EXPECT_EQ(Graphics::Sample(source, Vector2{2, 0.9f}), source.GetPixel(1, 1));
    // Two columns cover 0 to 0.5 and 0.5 to 1, so exactly 1 is already one past the last and has
    // to be held back.
    EXPECT_EQ(Graphics::Sample(source, Vector2{1, 1}), source.GetPixel(1, 1));
}

} // namespace
