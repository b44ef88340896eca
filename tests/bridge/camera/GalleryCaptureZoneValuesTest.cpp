/*
 * Checks the values that GalleryCaptureZoneValues writes into its image's material on a tick:
 * picture size, centre and the zone derived from the aspect ratio. They follow a change of texture
 * on the next tick.
 */
#include "bridge/camera/GalleryCaptureZoneValues.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RawImage.h"

namespace {

void ExpectVector(const engine::Vector4& actual, const engine::Vector4& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
    EXPECT_FLOAT_EQ(actual.w, expected.w);
}

TEST(GalleryCaptureZoneValuesTest, EachFrameTheShaderGetsTheCentredBandOfThePicture) {
    engine::Engine engine;
    auto& object = engine.CreateObject("GalleryPicture");
    auto& image = object.AddComponent<engine::RawImage>(std::make_shared<engine::Texture2D>(1280, 720));
    object.AddComponent<Havlora::GalleryCaptureZoneValues>();
    engine.Tick(0.02f);
    EXPECT_EQ(image.material, nullptr) << "without a material there is nothing to set";

    image.material = std::make_shared<engine::Material>();
    engine.Tick(0.02f);
    const engine::Material& material = *image.material;
    // The zone height is 1280 / 720 = 1.7777778, and centring it gives y = (1 - 1.7777778) / 2 =
    // -0.3888889.
    ExpectVector(material.GetVector("_ZoneCoord"), {0, -0.3888889f, 1, 1.7777778f});
    ExpectVector(material.GetVector("_Center"), {640, 360, 0, 0});
    EXPECT_EQ(material.GetFloat("_Width"), 1280);
    EXPECT_EQ(material.GetFloat("_Height"), 720);

    image.texture = std::make_shared<engine::Texture2D>(721, 1281);
    engine.Tick(0.02f);
    // Odd sizes are halved and rounded down: 721 gives 360 and 1281 gives 640.
    ExpectVector(material.GetVector("_Center"), {360, 640, 0, 0});
    EXPECT_EQ(material.GetFloat("_Height"), 1281);
}

} // namespace
