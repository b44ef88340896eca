#include <gtest/gtest.h>

#if !TOVIX_DESKTOP_NATIVE

#include <cmath>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bridge/ar/ARObject.h"
#include "bridge/camera/DisplayWebcamRenderer.h"
#include "bridge/camera/WebcamRenderer.h"
#include "bridge/native/PluginEventListener.h"
#include "bridge/pictures/ImageCodec.h"
#include "bridge/tracking/FaceDetectionManager.h"
#include "engine/Engine.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasPainter.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "platform/phone/ScriptedChild.h"
#include "support/ConsoleLog.h"
#include "support/PhoneSide.h"
#include "support/TempFolder.h"

namespace {

using engine::Color32;
using engine::Vector2;

constexpr float kFrame = 1.0f / 30.0f;
constexpr Color32 kHat{255, 0, 255, 255};

// The mask picture: 100 x 60, eyes at (30, 50) and (70, 50) from its top-left; an opaque band
// over its whole width from row 10 to row 44, clear elsewhere, so the eyes show below it.
constexpr int kMaskWidth = 100;
constexpr int kMaskHeight = 60;
constexpr int kBandTop = 10;
constexpr int kBandBottom = 45;

std::shared_ptr<engine::Texture2D> MaskPicture() {
    auto mask = std::make_shared<engine::Texture2D>(kMaskWidth, kMaskHeight);
    std::vector<engine::Color> pixels(static_cast<std::size_t>(kMaskWidth * kMaskHeight), engine::Color{});
    for (int row = kBandTop; row < kBandBottom; ++row) {
        const int fromBottom = kMaskHeight - 1 - row;
        for (int x = 0; x < kMaskWidth; ++x) {
            pixels[static_cast<std::size_t>(fromBottom * kMaskWidth + x)] = engine::ToColor(kHat);
        }
    }
    mask->SetPixels(pixels);
    return mask;
}

Color32 ToColor32(const std::array<std::uint8_t, 4>& c) {
    return {c[0], c[1], c[2], c[3]};
}

// A still child, turned so the hat's turn is seen, with the brush out of the picture.
platform::ScriptedChildFrame StillChild(double, std::int32_t) {
    platform::ScriptedChildFrame frame;
    platform::ScriptedFace face;
    face.centerX = 0.5f;
    face.centerY = 0.45f;
    face.size = 0.5f;
    face.roll = 8;
    frame.face = face;
    frame.brushZone.reset();
    return frame;
}

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
}

// The simulated phone's camera shown on a full-canvas panel, the tracker and its receiver, and
// a hat over the panel; the canvas is the camera picture's size, one unit a pixel.
struct MaskOnFaceSnapshotTest : ::testing::Test {
    engine::Engine engine;
    test_support::ConsoleLog log{engine};
    test_support::PhoneSide phone{engine};
    test_support::TempFolder folder;
};

TEST_F(MaskOnFaceSnapshotTest, TheHatSitsAboveTheEyesOfTheFilmedFace) {
    phone.Phone().CameraController().SetChild(platform::ScriptedChild(&StillChild));
    engine.CreateObject("PluginReceiver").AddComponent<Havlora::PluginEventListener>();
    auto& tracker = engine.CreateObject("Tracker").AddComponent<Havlora::FaceDetectionManager>();
    auto& renderer = engine.CreateObject("WebcamRenderer").AddComponent<Havlora::WebcamRenderer>();
    auto config = Havlora::WebcamRendererConfig::Load(engine.Assets());
    ASSERT_TRUE(config) << config.error();
    renderer.Config = std::make_shared<Havlora::WebcamRendererConfig>(*config);
    engine.Tick(kFrame);
    ASSERT_TRUE(renderer.IsInitialized());
    const int width = renderer.DisplayTexture()->Width();
    const int height = renderer.DisplayTexture()->Height();
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);

    auto& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>(Vector2{w, h});
    auto& panel = canvas.CreateChild("CameraPanel");
    panel.SetTag(Havlora::ARObject::CameraRendererTag);
    auto& panelRect = panel.AddComponent<engine::RectTransform>();
    panelRect.anchorMin = {0, 0};
    panelRect.anchorMax = {1, 1};
    panel.AddComponent<engine::RawImage>();
    panel.AddComponent<Havlora::DisplayWebcamRenderer>(
        Havlora::DisplayWebcamRenderer::RendererType::RawImage);
    auto& hat = canvas.CreateChild("Hat");
    hat.AddComponent<engine::RectTransform>(Vector2{kMaskWidth, kMaskHeight});
    hat.AddComponent<engine::RawImage>(MaskPicture());
    auto& hatObject = hat.AddComponent<Havlora::ARObject>(Havlora::ARObject::ARType::HatObject);
    hatObject.eyesLXPixels_ = 30;
    hatObject.eyesRXPixels_ = 70;
    hatObject.eyesYPixels_ = 50;

    int faces = 0;
    const auto counting = Havlora::FaceDetectionManager::OnFaceUpdate.Connect([&](const auto&) { ++faces; });
    for (int frame = 0; frame < 30 && faces < 2; ++frame) {
        engine.Tick(kFrame);
    }
    ASSERT_GE(faces, 2) << "no face messages arrived";
    ASSERT_NE(hatObject.Rect()->sizeDelta.x, static_cast<float>(kMaskWidth)) << "the hat was never placed";
    EXPECT_EQ(panel.GetComponent<engine::RawImage>()->texture, renderer.DisplayTexture());

    const engine::Texture2D painted = engine::CanvasPainter::Paint(canvas);
    const std::vector<std::uint8_t> png = Havlora::ImageCodec::EncodeToPNG(painted);
    const std::filesystem::path saved = folder.Path() / "mask-on-face.png";
    WriteFile(saved, png);
    // Kept in the test's working folder (the build's tests folder) for a person to look at.
    const std::filesystem::path shown = std::filesystem::current_path() / "MaskOnFaceSnapshot.png";
    WriteFile(shown, png);
    std::cout << "snapshot: " << shown.string() << "\n";

    // The checks read the written file back, so they see what a person would.
    engine::Texture2D picture(1, 1);
    Havlora::ImageCodec::LoadImage(picture, ReadFile(saved));
    ASSERT_EQ(picture.Width(), width);
    ASSERT_EQ(picture.Height(), height);
    // Points in canvas units from the top-left, as the face messages and the file run.
    const auto at = [&](Vector2 p) {
        return picture.GetPixel32(static_cast<int>(p.x), height - 1 - static_cast<int>(p.y));
    };

    const Havlora::FaceData& face = tracker.CurrentFace();
    const Vector2 left{face.LeftEye().Center().x * w, face.LeftEye().Center().y * h};
    const Vector2 right{face.RightEye().Center().x * w, face.RightEye().Center().y * h};
    const Vector2 head{face.Head().Center().x * w, face.Head().Center().y * h};
    // The hat spans the forehead between its eye points; the face's eye line gives its turn.
    const float forehead = face.Forehead().Roi().width * w;
    const Vector2 line{right.x - left.x, right.y - left.y};
    const float length = std::hypot(line.x, line.y);
    ASSERT_GT(length, 0);
    const Vector2 along{line.x / length, line.y / length};
    const Vector2 up{along.y, -along.x};
    ASSERT_GT(std::abs(along.y), 0.1f) << "the face should be turned";
    const auto from = [](Vector2 p, Vector2 direction, float distance) {
        return Vector2{p.x + direction.x * distance, p.y + direction.y * distance};
    };
    // The band lies between 5 and 40 mask pixels above the eye line, 40 being the forehead.
    const float above = 0.2f * forehead;
    const float justAbove = 0.03f * forehead;
    const Vector2 hatRightEye = from(left, along, forehead);

    EXPECT_EQ(at(from(left, up, above)), kHat);
    EXPECT_EQ(at(from(right, up, above)), kHat);
    EXPECT_EQ(at(from(hatRightEye, up, above)), kHat);
    // Below the band the face shows: the eyes and the skin beside them, turned alike.
    EXPECT_EQ(at(from(left, up, justAbove)), ToColor32(platform::ScriptedChild::kEye));
    EXPECT_EQ(at(from(right, up, justAbove)), ToColor32(platform::ScriptedChild::kEye));
    EXPECT_EQ(at(from(hatRightEye, up, justAbove)), ToColor32(platform::ScriptedChild::kSkin));
    EXPECT_EQ(at(head), ToColor32(platform::ScriptedChild::kSkin));
    // Far from the face.
    EXPECT_EQ(at({10, 10}), ToColor32(platform::ScriptedChild::kBackground));
    EXPECT_EQ(at({w - 10, h - 10}), ToColor32(platform::ScriptedChild::kBackground));
    EXPECT_TRUE(log.Errors().empty());
}

} // namespace

#endif
