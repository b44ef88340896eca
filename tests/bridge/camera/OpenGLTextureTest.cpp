/*
 * Drives an OpenGLTexture through its life: a first tick makes the output texture and hands it to
 * the image, a texture ID then names the camera picture, and UpdateOutputTexture draws that
 * picture turned through the shader. IDs are resolved through the engine's ExternalTextures, so
 * the camera texture must be registered there first.
 */
#include <gtest/gtest.h>

#include <memory>

#include "bridge/camera/OpenGLTexture.h"
#include "bridge/camera/WebcamRotationShader.h"
#include "engine/Engine.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/ExternalTextures.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "support/ConsoleLog.h"

namespace {

TEST(OpenGLTexture, ShowsTheBackCameraTextureTurnedUpright) {
    engine::Engine engine;
    test_support::ConsoleLog log(engine);
    auto& object = engine.CreateObject("MountingCheck");
    auto& image = object.AddComponent<engine::RawImage>();
    // Starts transparent so that the white expected after the first tick is a visible change.
    image.color = engine::Color{0, 0, 0, 0};
    auto material = std::make_shared<engine::Material>(Havlora::WebcamRotationShader::Create());
    auto& display = object.AddComponent<Havlora::OpenGLTexture>(
        std::static_pointer_cast<engine::RawImage>(image.shared_from_this()), material);
    engine.Tick(0.1f);

    ASSERT_TRUE(display.OutputTexture());
    EXPECT_EQ(display.OutputTexture()->Width(), 1280);
    EXPECT_EQ(display.OutputTexture()->Height(), 720);
    EXPECT_EQ(image.texture, display.OutputTexture());
    EXPECT_EQ(image.color, engine::Color::White());

    // Nothing to draw before a texture, nor from numbers that name none.
    display.UpdateOutputTexture();
    display.SetOpenGLTextureID(0);
    display.SetOpenGLTextureID(77);
    // Cut to 32 bits this number would become 0, so it also checks that the ID keeps its full
    // width.
    display.SetOpenGLTextureID(std::uint64_t{1} << 40);
    EXPECT_EQ(log.Errors().size(), 2u);
    display.UpdateOutputTexture();
    // The rotation is set on drawing, so its absence shows that no draw took place.
    EXPECT_FALSE(material->HasMatrix(Havlora::WebcamRotationShader::kRotation));

    auto camera = std::make_shared<engine::Texture2D>(720, 1280, engine::TextureFormat::RGB24, false);
    camera->SetPixel(0, 0, engine::Color{1, 0, 0, 1});
    display.SetOpenGLTextureID(engine::ExternalTextures::Of(engine).Register(camera));
    display.SetOpenGLTextureID(0); // keeps it
    display.UpdateOutputTexture();

    EXPECT_EQ(material->GetMatrix(Havlora::WebcamRotationShader::kRotation),
              engine::Matrix4x4::RotationZ(-90));
    EXPECT_EQ(material->GetFloat(Havlora::WebcamRotationShader::kFlip), 1.0f);
    // A quarter turn counter-clockwise: the bottom-left corner goes to the bottom-right.
    EXPECT_EQ(display.OutputTexture()->GetPixel32(1279, 0), (engine::Color32{255, 0, 0, 255}));
    // RGB24 stores no alpha, so the untouched black pixels come out opaque.
    EXPECT_EQ(display.OutputTexture()->GetPixel32(0, 0), (engine::Color32{0, 0, 0, 255}));
}

} // namespace
