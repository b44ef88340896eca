/*
 * Checks that CameraEffectsManager puts a material on the RawImage of its own object, chosen from
 * its list by index or passed in directly. A bad index throws, while a missing RawImage is only
 * reported.
 */
#include "bridge/camera/CameraEffectsManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RawImage.h"
#include "support/ConsoleLog.h"

namespace {

using Havlora::CameraEffectsManager;

TEST(CameraEffectsManagerTest, TheCameraImageTakesTheChosenEffect) {
    engine::Engine engine;
    auto& object = engine.CreateObject("CameraImage");
    auto& image = object.AddComponent<engine::RawImage>();
    auto& manager = object.AddComponent<CameraEffectsManager>();
    manager.effects = {std::make_shared<engine::Material>(), std::make_shared<engine::Material>()};

    manager.AddEffectByIndex(1);
    EXPECT_EQ(image.material, manager.effects[1]);

    const auto fx = std::make_shared<engine::Material>();
    manager.AddEffectByMat(fx);
    EXPECT_EQ(image.material, fx);

    // With two effects the valid indices are 0 and 1, so 2 and -1 lie just outside the range at
    // either end.
    EXPECT_THROW(manager.AddEffectByIndex(2), std::out_of_range);
    EXPECT_THROW(manager.AddEffectByIndex(-1), std::out_of_range);
    // A rejected index leaves the previous material in place.
    EXPECT_EQ(image.material, fx);
}

TEST(CameraEffectsManagerTest, WithoutARawImageTheMissingComponentIsReported) {
    engine::Engine engine;
    test_support::ConsoleLog log{engine};
    auto& manager = engine.CreateObject("Bare").AddComponent<CameraEffectsManager>();
    manager.AddEffectByMat(std::make_shared<engine::Material>());
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0], "Bare is trying to access a null component of type RawImage");
}

} // namespace
