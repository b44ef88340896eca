/*
 * Runs the real WebcamRenderer with the shipped configuration over the camera side that the build
 * provides: the native library on desktop, the simulated phone otherwise. The renderer gets its
 * configuration after being added and initialises on the next tick; from then on camera pictures
 * pass through the rotation shader into the display texture. On the phone side a display component
 * starts the camera and draws its frames, while the desktop tests call the renderer directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>

#include "bridge/camera/DisplayWebcamRenderer.h"
#include "bridge/camera/WebcamRenderer.h"
#include "bridge/camera/WebcamRotationShader.h"
#include "engine/Engine.h"
#include "engine/render/ExternalTextures.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/ui/RawImage.h"
#include "support/ConsoleLog.h"
#include "support/PhoneSide.h"

namespace {

using Havlora::WebcamRenderer;

constexpr float kFrame = 1.0f / 30.0f;

// Compares raw bytes, not dimensions: pictures of 2 x 3 and 3 x 2 could match. The size test must
// come first, since std::equal would read past the end of a shorter b.
bool SamePixels(const engine::Texture2D& a, const engine::Texture2D& b) {
    return a.GetRawData().size() == b.GetRawData().size() &&
           std::equal(a.GetRawData().begin(), a.GetRawData().end(), b.GetRawData().begin());
}

// The renderer over the build's own camera side, with the shipped configuration.
struct WebcamRendererPhoneTest : ::testing::Test {
    WebcamRenderer& MakeRenderer() {
        auto& renderer = engine.CreateObject("WebcamRenderer").AddComponent<WebcamRenderer>();
        auto config = Havlora::WebcamRendererConfig::Load(engine.Assets());
        // ASSERT_TRUE returns without a value, which a function returning a reference cannot do,
        // hence EXPECT_TRUE.
        EXPECT_TRUE(config) << config.error();
        // Must happen before the first tick, when the renderer initialises from its configuration.
        renderer.Config = std::make_shared<Havlora::WebcamRendererConfig>(*config);
        return renderer;
    }

    engine::Engine engine;
    test_support::ConsoleLog log{engine};
    test_support::PhoneSide phone{engine};
};

#if TOVIX_DESKTOP_NATIVE

TEST_F(WebcamRendererPhoneTest, TheDesktopRendererInitialisesOnStartOverTheLibrarysTexture) {
    auto screen = std::make_shared<engine::Screen>(640, 480);
    // Bound before the renderer is made, because the screen is already resized by the time
    // MakeRenderer returns, ahead of any tick.
    engine.Services().Bind<engine::Screen>(screen);
    auto& renderer = MakeRenderer();
    EXPECT_EQ(screen->Width(), 1080);
    EXPECT_EQ(screen->Height(), 1920);
    EXPECT_TRUE(screen->FullScreen());
    EXPECT_TRUE(screen->NeverSleeps());
    engine.Tick(kFrame);

    ASSERT_TRUE(renderer.IsInitialized());
    auto& wrapper = *renderer.CameraTextureWrapper();
    EXPECT_EQ(wrapper.GetWebcamResolution(), (Havlora::WebcamResolution{1280, 720, 0}));
    // The camera resolution is 1280 x 720; the quarter turn swaps it to 720 x 1280 for the
    // display.
    EXPECT_EQ(renderer.DisplayTexture()->Width(), 720);
    EXPECT_EQ(renderer.DisplayTexture()->Height(), 1280);

    auto preview = wrapper.MainTexture();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->Width(), 1280);
    preview->SetPixel(3, 1, engine::Color{0, 0, 1, 1});
    renderer.ExternalTextureUpdate();
    // The expected picture is drawn with the renderer's own material, so this comparison would not
    // notice a wrong turn or mirror. The single blue pixel checked afterwards does.
    engine::RenderTexture expected(720, 1280, 0);
    Havlora::WebcamRotationShader::Sample(*preview, expected, *renderer.WebcamShader);
    EXPECT_TRUE(SamePixels(*renderer.DisplayTexture(), expected));
    // Mirrored and turned, the pixel at (3, 1) lands at (1, 3).
    EXPECT_EQ(renderer.DisplayTexture()->GetPixel32(1, 3), (engine::Color32{0, 0, 255, 255}));
}

TEST_F(WebcamRendererPhoneTest, TheDesktopRendererStartsAndStopsTheLibrarysCamera) {
    engine.Services().Bind<engine::Screen>(std::make_shared<engine::Screen>(640, 480));
    auto& renderer = MakeRenderer();
    engine.Tick(kFrame);
    ASSERT_TRUE(renderer.IsInitialized());
    platform::VessaLibrary library;
    // Read before the start, so that a higher serial can only come from pictures filmed
    // afterwards.
    const std::int64_t before = library.CopyFrame().serial;

    // The library films on its own thread: wait, bounded, for a picture newer than `after`.
    auto newer = [&library](std::int64_t after, std::chrono::steady_clock::duration bound) {
        const auto deadline = std::chrono::steady_clock::now() + bound;
        std::int64_t serial = after;
        while (serial == after && std::chrono::steady_clock::now() < deadline) {
            serial = library.CopyFrame(after).serial;
            std::this_thread::yield();
        }
        return serial;
    };
    const auto started = std::chrono::steady_clock::now();
    renderer.StartCamera();
    const std::int64_t filmed = newer(before, std::chrono::seconds(10));
    ASSERT_GT(filmed, before) << "the camera never filmed";
    // Its next picture takes about as long again: a camera still running films well within
    // several times that, however loaded the machine.
    const auto firstPicture = std::chrono::steady_clock::now() - started;
    ASSERT_GT(newer(filmed, std::chrono::seconds(10)), filmed) << "the camera filmed once only";

    renderer.StopCamera();
    // Read once StopCamera has returned, so a picture finished during the stop counts as already
    // seen.
    const std::int64_t stopped = library.CopyFrame().serial;
    const auto quiet =
        std::max<std::chrono::steady_clock::duration>(std::chrono::milliseconds(300), firstPicture * 5);
    EXPECT_EQ(newer(stopped, quiet), stopped) << "a stopped camera films no more";
}

#else

TEST_F(WebcamRendererPhoneTest, TheSimulatedPhonesCameraIsShownFrameByFrame) {
    auto& renderer = MakeRenderer();
    engine.Tick(kFrame);
    ASSERT_TRUE(renderer.IsInitialized());

    auto& controller = phone.Phone().CameraController();
    const auto model = engine.Assets().LoadBytes("camera/DetectionModel.bytes");
    ASSERT_TRUE(controller.CameraRequest());
    // The model travels from the assets to the controller; its length is compared with a separate
    // load of the same resource.
    EXPECT_EQ(controller.CameraRequest()->modelLength, static_cast<std::int32_t>(model->size()));
    EXPECT_EQ(controller.CameraRequest()->width, 1280);
    EXPECT_EQ(controller.CameraRequest()->height, 720);
    ASSERT_TRUE(controller.PluginSetup());
    // 102 is the number of PELLMOR_ADDON_V3_PRODUCT, the model in the shipped configuration.
    EXPECT_EQ(controller.PluginSetup()->toothbrushModel, 102);
    EXPECT_EQ(controller.PluginSetup()->assetName, "packedAssets.bin");
    EXPECT_EQ(renderer.DisplayTexture()->Width(), controller.TextureWidth());
    EXPECT_EQ(renderer.DisplayTexture()->Height(), controller.TextureHeight());

    auto& screen = engine.CreateObject("Preview");
    screen.AddComponent<engine::RawImage>();
    // Adding the display is enough to start camera and detection, with no tick between. The
    // RawImage has to be there first, as the display looks for it at once.
    auto& display = screen.AddComponent<Havlora::DisplayWebcamRenderer>();
    EXPECT_TRUE(controller.IsCameraStarted());
    EXPECT_TRUE(controller.IsDetecting());

    engine.Run(3, kFrame);
    // One enabled display asks for one camera frame per tick, hence 3 frames for 3 ticks.
    EXPECT_EQ(controller.FrameCount(), 3);
    EXPECT_EQ(renderer.CameraTextureWrapper()->MainTexture(), controller.Texture());
    engine::RenderTexture expected(renderer.DisplayTexture()->Width(), renderer.DisplayTexture()->Height(),
                                   0);
    Havlora::WebcamRotationShader::Sample(*controller.Texture(), expected, *renderer.WebcamShader);
    EXPECT_TRUE(SamePixels(*renderer.DisplayTexture(), expected));
    EXPECT_EQ(screen.GetComponent<engine::RawImage>()->texture, renderer.DisplayTexture());

    renderer.SendNewBrushingObjective(Havlora::ToothbrushPosition::BAS_GAUCHE);
    EXPECT_EQ(controller.GameHint(), 2);
    // Disabling the display also stops the shared camera, with its detection.
    display.SetEnabled(false);
    EXPECT_FALSE(controller.IsCameraStarted());
    EXPECT_FALSE(controller.IsDetecting());
}

#endif

} // namespace
