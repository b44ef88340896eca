/*
 * Checks, pixel by pixel, the quarter turn that shows a landscape movie upright. The component
 * makes a target with the movie's width and height swapped, gives it to the RawImage and draws the
 * movie into it each tick through the material, whose "_Rotation" it has set.
 */
#include "core/ui/UIRotateMovie.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"
#include "engine/ui/RawImage.h"

namespace {

using engine::Color;
using engine::Material;
using engine::Matrix4x4;
using engine::RenderTexture;
using engine::Vector2;
using engine::Vector3;
using TovixHavlora::UIRotateMovie;

// A movie shader as the editor would make it: reads the movie at the target point turned by
// "_Rotation" about the centre.
std::shared_ptr<Material> MovieShader() {
    auto shader = std::make_shared<engine::Shader>(
        "UI/RotateMovie", [](const engine::Texture2D& source, Vector2 uv, const Material& material) {
            // Subtracting 0.5 puts the pivot at the centre, and 0.5 is added back before sampling.
            // For target pixel (0,0) of 2x4, uv (0.25, 0.125) becomes (-0.25, -0.375), is turned
            // by -90 degrees to (-0.375, 0.25) and samples at (0.125, 0.75), which is movie pixel
            // (0,1) of 4x2.
            const Vector3 p =
                material.GetMatrix("_Rotation").MultiplyPoint3x4(Vector3{uv.x - 0.5f, uv.y - 0.5f, 0});
            return engine::Graphics::Sample(source, Vector2{p.x + 0.5f, p.y + 0.5f});
        });
    return std::make_shared<Material>(shader);
}

void Paint(RenderTexture& movie, float frame) {
    for (int y = 0; y < movie.Height(); ++y) {
        for (int x = 0; x < movie.Width(); ++x) {
            // Gives each pixel of the 4x2 movie its own grey: 10x + y runs from 0 to 31, and from
            // 100 to 131 with frame 100. The two frames share no level and none reaches 255, where
            // values would be clamped.
            const float level = (static_cast<float>(10 * x + y) + frame) / 255.0f;
            movie.SetPixel(x, y, Color{level, level, level, 1});
        }
    }
}

TEST(UIRotateMovieTest, ShowsALandscapeMovieUprightInPortrait) {
    engine::Engine engine;
    auto movie = std::make_shared<RenderTexture>(4, 2, 16);
    Paint(*movie, 0);
    auto shader = MovieShader();
    auto& object = engine.CreateObject("Movie");
    auto& image = object.AddComponent<engine::RawImage>();
    auto& rotate = object.AddComponent<UIRotateMovie>(movie, shader);

    engine.Tick(0.1f);
    const auto& target = rotate.Renderer();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->Width(), 2);
    EXPECT_EQ(target->Height(), 4);
    EXPECT_EQ(target->Depth(), 16);
    EXPECT_EQ(image.texture, target) << "the raw image shows it";
    EXPECT_EQ(shader->GetMatrix("_Rotation"), Matrix4x4::RotationZ(-90));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 2; ++x) {
            EXPECT_EQ(target->GetPixel32(x, y), movie->GetPixel32(y, 1 - x)) << x << "," << y;
        }
    }

    Paint(*movie, 100); // the movie plays on
    engine.Tick(0.1f);
    // This pixel held level 1 after the first tick and must now hold 101.
    EXPECT_EQ(target->GetPixel32(0, 0), movie->GetPixel32(0, 1)) << "copied again every frame";
    EXPECT_EQ(rotate.Renderer(), target) << "made once";
}

TEST(UIRotateMovieTest, NeedsAMovieAndAShader) {
    auto movie = std::make_shared<RenderTexture>(4, 2, 0);
    EXPECT_THROW(UIRotateMovie(nullptr, MovieShader()), std::invalid_argument);
    EXPECT_THROW(UIRotateMovie(movie, nullptr), std::invalid_argument);
}

} // namespace
