/*
 * Checks how a calibration image, placed by hand against a reference image, is turned into saved
 * settings and a placement for the camera images. On the first tick the component finds its
 * partners by tag, stores the width ratio and its own position, then moves the camera images onto
 * itself and scales the mask layer. Objects and tags must therefore be in place before that tick.
 * Without a usable reference it logs one error and saves nothing.
 */
#include "bridge/camera/TovixWebCamImageUpdate.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "support/ConsoleLog.h"

namespace {

using Havlora::TovixWebCamImageUpdate;

// Under a canvas away from the origin: a 1080-wide reference image at local (0, 0) turned by 2
// degrees, two camera images, the mask layer, and a 540-wide calibration image at (20, -10)
// turned by 5 degrees.
class TovixWebCamImageUpdateTest : public ::testing::Test {
protected:
    engine::SceneObject& Child(const char* name, const char* tag, engine::Vector3 local, float width) {
        auto& object = canvas.CreateChild(name);
        object.SetTag(tag);
        object.SetLocalPosition(local);
        object.AddComponent<engine::RectTransform>(engine::Vector2{width, 1920});
        return object;
    }
    // Needs an object with a RectTransform; the mask layer has none.
    engine::Vector2 SizeOf(const engine::SceneObject& object) const {
        return object.GetComponent<engine::RectTransform>()->sizeDelta;
    }
    void Calibrate(float referenceWidth = 1080) {
        // The offset separates world from local coordinates: the calibration image is at world
        // (560, 950) but local (20, -10), and the tests expect the local pair.
        canvas.position = {540, 960, 0};
        reference = &Child("Reference", TovixWebCamImageUpdate::ImageReferenceTag, {}, referenceWidth);
        reference->eulerAngles = {0, 0, 2};
        renderers[0] = &Child("Camera", TovixWebCamImageUpdate::CameraRendererTag, {5, 5, 0}, 900);
        renderers[1] = &Child("CameraBlur", TovixWebCamImageUpdate::CameraRendererTag, {-5, 0, 0}, 1000);
        // Unlike the first camera image this one starts scaled, so that switching back has a scale
        // to reset.
        renderers[1]->localScale = {2, 2, 2};
        maskLayer = &canvas.CreateChild("Masks");
        maskLayer->SetTag(TovixWebCamImageUpdate::MaskLayerTag);
        auto& calibration = Child("Calibration", "Untagged", {20, -10, 0}, 540);
        calibration.eulerAngles = {0, 0, 5};
        update = &calibration.AddComponent<TovixWebCamImageUpdate>();
        // The calibration runs in this tick, after the whole scene has been built.
        engine.Tick(0.02f);
    }

    // Declared first because the log and the canvas below are made from it.
    engine::Engine engine;
    test_support::ConsoleLog log{engine};
    engine::SceneObject& canvas = engine.CreateObject("Canvas");
    engine::SceneObject* reference = nullptr;
    engine::SceneObject* renderers[2] = {};
    engine::SceneObject* maskLayer = nullptr;
    TovixWebCamImageUpdate* update = nullptr;
};

TEST_F(TovixWebCamImageUpdateTest, StartSavesTheCalibrationAndPlacesTheCameraImages) {
    Calibrate();
    const engine::SettingsStore& settings = engine.Settings();
    // 540 / 1080 = 0.5, saved as the whole percentage 50 and applied to the mask layer as the
    // scale 0.5. The position is saved as text.
    EXPECT_EQ(settings.GetInt("pourcentMask"), 50);
    EXPECT_EQ(settings.GetString("maskX"), "20");
    EXPECT_EQ(settings.GetString("maskY"), "-10");
    for (const engine::SceneObject* renderer : renderers) {
        EXPECT_EQ(SizeOf(*renderer), (engine::Vector2{540, 1920})) << renderer->Name();
        EXPECT_EQ(renderer->LocalPosition(), (engine::Vector3{20, -10, 0})) << renderer->Name();
        EXPECT_EQ(renderer->eulerAngles, (engine::Vector3{0, 0, 5})) << renderer->Name();
    }
    EXPECT_EQ(maskLayer->localScale, (engine::Vector3{0.5f, 0.5f, 0.5f}));
}

TEST_F(TovixWebCamImageUpdateTest, SwitchingBackPutsTheCameraImagesOnTheReference) {
    Calibrate();
    // Scale, position and turn come from the reference, here 1, (0, 0) and 2 degrees, but the
    // width stays 540 instead of going back to 900 or 1000.
    update->switchImageRender(false);
    for (const engine::SceneObject* renderer : renderers) {
        EXPECT_EQ(renderer->localScale, (engine::Vector3{1, 1, 1})) << renderer->Name();
        EXPECT_EQ(renderer->LocalPosition(), (engine::Vector3{})) << renderer->Name();
        EXPECT_EQ(renderer->eulerAngles, (engine::Vector3{0, 0, 2})) << renderer->Name();
        EXPECT_EQ(SizeOf(*renderer), (engine::Vector2{540, 1920})) << "the size stays calibrated";
    }
}

TEST_F(TovixWebCamImageUpdateTest, AReferenceWithoutWidthIsReportedAndNothingIsSaved) {
    // A value saved earlier shows that a failed calibration leaves old settings alone; a zero
    // width would otherwise be the divisor of the ratio.
    engine.Settings().SetInt("pourcentMask", 80);
    Calibrate(0);
    EXPECT_EQ(engine.Settings().GetInt("pourcentMask"), 80);
    EXPECT_FALSE(engine.Settings().HasKey("maskX"));
    EXPECT_EQ(SizeOf(*renderers[0]), (engine::Vector2{900, 1920}));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0], "Calibration: the reference image has no width to calibrate against");
}

// Built without the fixture so that no object carries the reference tag. The tagged camera must
// stay at the origin although the calibration image is at (20, -10).
TEST(TovixWebCamImageUpdateAlone, WithoutAReferenceNothingRuns) {
    engine::Engine engine;
    test_support::ConsoleLog log{engine};
    auto& camera = engine.CreateObject("Camera");
    camera.SetTag(TovixWebCamImageUpdate::CameraRendererTag);
    auto& calibration = engine.CreateObject("Calibration");
    calibration.position = {20, -10, 0};
    calibration.AddComponent<engine::RectTransform>(engine::Vector2{540, 960});
    calibration.AddComponent<TovixWebCamImageUpdate>();
    engine.Tick(0.02f);

    EXPECT_FALSE(engine.Settings().HasKey("pourcentMask"));
    EXPECT_EQ(camera.position, (engine::Vector3{}));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0],
              "Calibration: no object tagged imageReference to calibrate the camera images against");
}

} // namespace
