/*
 * Checks that CaptureEye makes its own texture in the size of the camera picture, shows it on its
 * RawImage, and on a face update sets the shader's zone and copies the picture. The camera
 * renderer must have started first, because the eye takes the picture from it at its own start.
 * Faces arrive through the class-wide OnFaceUpdate event, which the tests raise directly. The
 * tests are built only where TOVIX_DESKTOP_NATIVE is off.
 */
#include "bridge/camera/CaptureEye.h"

#include <gtest/gtest.h>

#if !TOVIX_DESKTOP_NATIVE

#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "bridge/camera/CameraFake.h"
#include "bridge/camera/WebcamRenderer.h"
#include "bridge/tracking/FaceDetectionManager.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RawImage.h"
#include "platform/permissions/IRuntimePermissions.h"

namespace {

using Havlora::CaptureEye;
using Havlora::FaceData;

// Denies every permission check and ignores requests without calling back.
struct NoPermissions : platform::IRuntimePermissions {
    bool HasUserAuthorizedPermission(const std::string&) const override { return false; }
    void RequestUserPermissions(const std::vector<std::string>&, platform::PermissionCallbacks) override {}
};

// Builds a face in which only the left eye region is given a box.
FaceData LeftEye(engine::Rect box) {
    FaceData face;
    face.At(FaceData::Region::LeftEye).SetRoi(box);
    return face;
}

// Fills the whole texture with one colour, so that reading a single pixel is enough to tell which
// picture was copied.
void Paint(engine::Texture2D& texture, engine::Color color) {
    texture.SetPixels(std::vector<engine::Color>(
        static_cast<std::size_t>(texture.Width()) * static_cast<std::size_t>(texture.Height()), color));
}

// A started camera renderer over the recording controller, and an eye image.
class CaptureEyeTest : public ::testing::Test, public camera_test::CameraFake {
protected:
    // The screen and permission services are bound here, before StartRenderer ticks the engine and
    // the renderer starts.
    CaptureEyeTest() {
        engine.Services().Bind<engine::Screen>(std::make_shared<engine::Screen>(720, 1280));
        engine.Services().Bind<platform::IRuntimePermissions>(std::make_shared<NoPermissions>());
    }
    void StartRenderer() {
        engine.CreateObject("WebcamRenderer").AddComponent<Havlora::WebcamRenderer>().Config =
            std::make_shared<Havlora::WebcamRendererConfig>(Config());
        // The tick starts the renderer; its display texture is fetched only afterwards.
        engine.Tick(0.02f);
        picture = Havlora::WebcamRenderer::Instance()->DisplayTexture();
    }
    CaptureEye& AddEye() {
        auto& object = engine.CreateObject("Eye");
        image = &object.AddComponent<engine::RawImage>();
        // Starts out transparent, so the white expected later can only come from the eye's start.
        image->color = {0, 0, 0, 0};
        auto& eye = object.AddComponent<CaptureEye>();
        // Set before the tick, so the material is in place when the component starts.
        eye.shader = material;
        engine.Tick(0.02f);
        return eye;
    }

    std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>();
    std::shared_ptr<engine::RenderTexture> picture;
    engine::RawImage* image = nullptr;
};

TEST_F(CaptureEyeTest, StartMakesATextureOfTheCameraPictureSizeAndShowsIt) {
    StartRenderer();
    ASSERT_NE(picture, nullptr);
    auto& eye = AddEye();
    const auto& texture = eye.Texture();
    ASSERT_NE(texture, nullptr);
    // The eye draws into a texture of its own, not into the renderer's.
    EXPECT_NE(texture, picture);
    EXPECT_EQ(texture->Width(), picture->Width());
    EXPECT_EQ(texture->Height(), picture->Height());
    EXPECT_EQ(texture->Depth(), 0);
    EXPECT_EQ(texture->Format(), engine::TextureFormat::ARGB32);
    EXPECT_EQ(image->texture, texture);
    EXPECT_EQ(image->color, engine::Color::White());
}

TEST_F(CaptureEyeTest, EachFaceWithAnEyeSetsTheShaderAndCopiesThePicture) {
    StartRenderer();
    auto& eye = AddEye();
    Paint(*picture, engine::Color::Red());
    Havlora::FaceDetectionManager::OnFaceUpdate.Raise(LeftEye({0.3f, 0.4f, 0.2f, 0.1f}));

    const engine::Vector4 zone = material->GetVector("_ZoneCoord");
    EXPECT_FLOAT_EQ(zone.x, 0.3f);
    // The vertical position is flipped: 1 - 0.4 = 0.6. The box height of 0.1 is not subtracted as
    // well, which would give 0.5.
    EXPECT_FLOAT_EQ(zone.y, 0.6f);
    EXPECT_FLOAT_EQ(zone.z, 0.2f);
    EXPECT_FLOAT_EQ(zone.w, 0.1f);
    const float width = static_cast<float>(picture->Width());
    const float height = static_cast<float>(picture->Height());
    // The centre is in whole pixels, so an odd size is rounded down.
    EXPECT_EQ(material->GetVector("_Center"),
              (engine::Vector4{std::floor(width / 2), std::floor(height / 2), 0, 0}));
    EXPECT_EQ(material->GetFloat("_Width"), width);
    EXPECT_EQ(material->GetFloat("_Height"), height);
    EXPECT_EQ(eye.Texture()->GetPixel(0, 0), engine::Color::Red());

    // An eye without width: nothing is drawn or set.
    Paint(*picture, engine::Color::Black());
    Havlora::FaceDetectionManager::OnFaceUpdate.Raise(LeftEye({0.5f, 0.5f, 0, 0.1f}));
    // The picture is black by now, so a red pixel proves that nothing was copied, and the zone
    // keeps its earlier 0.3.
    EXPECT_EQ(eye.Texture()->GetPixel(0, 0), engine::Color::Red());
    EXPECT_FLOAT_EQ(material->GetVector("_ZoneCoord").x, 0.3f);

    // Disabled, it no longer follows the face.
    eye.SetEnabled(false);
    Havlora::FaceDetectionManager::OnFaceUpdate.Raise(LeftEye({0.3f, 0.4f, 0.2f, 0.1f}));
    // This box is valid and the picture still black, so a component that kept listening would have
    // turned the pixel black.
    EXPECT_EQ(eye.Texture()->GetPixel(0, 0), engine::Color::Red());
}

TEST_F(CaptureEyeTest, WithoutACameraRendererTheStartFailsAndFacesAreIgnored) {
    std::vector<std::string> reports;
    const auto listening = engine.onReport.Connect(
        [&reports](engine::Severity, const std::string& text) { reports.push_back(text); });
    // The start fails during the tick inside AddEye, yet the component remains and can be queried.
    auto& eye = AddEye();
    EXPECT_EQ(eye.Texture(), nullptr);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("Eye: no camera picture to capture the eye from"), std::string::npos)
        << reports[0];
    Havlora::FaceDetectionManager::OnFaceUpdate.Raise(LeftEye({0.3f, 0.4f, 0.2f, 0.1f}));
    // A face update after the failed start must leave the material untouched.
    EXPECT_FALSE(material->HasVector("_ZoneCoord"));
}

} // namespace

#endif
