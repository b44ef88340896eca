/*
 * Checks that cameras carrying GenerateFBOCamera share one render texture and that
 * BindOnCameraTarget shows it on an image. The first camera creates the target in the screen's
 * size, and later ones reuse it.
 */
#include "bridge/camera/GenerateFBOCamera.h"

#include <gtest/gtest.h>

#include <memory>

#include "bridge/camera/BindOnCameraTarget.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RawImage.h"

namespace {

using Havlora::BindOnCameraTarget;
using Havlora::GenerateFBOCamera;

// The target is class-wide and kept for the run, so its whole story is one case.
TEST(GenerateFBOCameraTest, EveryCameraDrawsIntoOneTargetSizedByTheFirst) {
    engine::Engine engine;
    const auto screen = std::make_shared<engine::Screen>(1080, 1920);
    engine.Services().Bind(screen);

    auto& first = engine.CreateObject("FirstCamera");
    auto& firstCamera = first.AddComponent<engine::Camera>();
    auto& fbo = first.AddComponent<GenerateFBOCamera>();
    // Resized between the two cameras, so a target made or resized for the second would measure
    // 720 x 1280 and not 1080 x 1920.
    screen->SetSize(720, 1280);
    auto& second = engine.CreateObject("SecondCamera");
    auto& secondCamera = second.AddComponent<engine::Camera>();
    second.AddComponent<GenerateFBOCamera>();

    // Available before any tick, since adding the component is enough to create the target.
    const auto target = fbo.TargetTexture();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->Width(), 1080);
    EXPECT_EQ(target->Height(), 1920);
    EXPECT_EQ(target->Depth(), 0);
    EXPECT_EQ(target->Format(), engine::TextureFormat::ARGB32);
    EXPECT_EQ(firstCamera.targetTexture, target);
    EXPECT_EQ(secondCamera.targetTexture, target);

    auto& display = engine.CreateObject("Display");
    auto& image = display.AddComponent<engine::RawImage>();
    // Assigned before the tick, because the display looks up its source when it starts.
    display.AddComponent<BindOnCameraTarget>().FBO = fbo.WeakFromThis<GenerateFBOCamera>();
    engine.Tick(0.02f);
    EXPECT_EQ(image.texture, target);
}

} // namespace
