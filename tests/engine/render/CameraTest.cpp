/*
 * Checks a camera's defaults, its aspect ratio and the choice of the main camera. The aspect can
 * come from a screen size or be set directly, and a refused value throws and leaves the previous
 * one in place. Main answers for the moment of the call, following changes to enabled and active
 * state.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>

#include "engine/Engine.h"

namespace {

using engine::Camera;

// The tag is in place before the camera is added. The reference is valid only while engine lives,
// since the camera belongs to one of its objects.
Camera& AddCamera(engine::Engine& engine, const std::string& name, bool tagged) {
    auto& object = engine.CreateObject(name);
    if (tagged) {
        object.SetTag(std::string(Camera::kMainCameraTag));
    }
    return object.AddComponent<Camera>();
}

TEST(CameraTest, DrawsEverythingByDefaultAndTakesTheScreenShape) {
    engine::Engine engine;
    Camera& camera = AddCamera(engine, "cam", false);
    EXPECT_EQ(camera.CullingMask(), 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(camera.Aspect(), 16.0f / 9.0f);
    camera.SetScreenSize(1600, 1000);
    EXPECT_EQ(camera.Aspect(), 1.6f);
    camera.SetAspect(0.5f);
    EXPECT_EQ(camera.Aspect(), 0.5f);
    EXPECT_THROW(camera.SetScreenSize(0, 100), std::invalid_argument);
    EXPECT_THROW(camera.SetScreenSize(100, -1), std::invalid_argument);
    EXPECT_THROW(camera.SetAspect(0.0f), std::invalid_argument);
    EXPECT_THROW(camera.SetAspect(std::numeric_limits<float>::infinity()), std::invalid_argument);
    EXPECT_EQ(camera.Aspect(), 0.5f);
}

TEST(CameraTest, MainIsTheFirstActiveCameraOnAMainCameraObject) {
    engine::Engine engine;
    EXPECT_EQ(Camera::Main(engine), nullptr);
    AddCamera(engine, "untagged", false);
    EXPECT_EQ(Camera::Main(engine), nullptr);

    Camera& first = AddCamera(engine, "first", true);
    Camera& second = AddCamera(engine, "second", true);
    EXPECT_EQ(Camera::Main(engine), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(engine), &second);
    first.SetEnabled(true);
    // The component is enabled again first, so that the inactive object alone makes Main pass over
    // this camera.
    first.Object().SetActive(false);
    EXPECT_EQ(Camera::Main(engine), &second);
    second.Object().SetActive(false);
    EXPECT_EQ(Camera::Main(engine), nullptr);
}

} // namespace
