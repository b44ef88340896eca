/*
 * Installs the bindings built from the engine's assets into a container and checks that both
 * camera types resolve to one shared object and that the validator is the installer's own.
 */
#include "app/onboarding/BrushMountingValidatorInstaller.h"

#include <gtest/gtest.h>

#include "app/onboarding/MockCameraController.h"
#include "engine/Engine.h"
#include "engine/container/Container.h"

namespace {

using namespace TovixApp;

TEST(BrushMountingValidatorInstallerTest, BindsOneMockCameraAndTheAssetsValidator) {
    engine::Engine engine;
    const auto installer = BrushMountingValidatorInstaller::FromAssets(engine.Assets());
    ASSERT_TRUE(installer.mockValidator);
    engine::Container container;
    installer.InstallBindings(container);

    const auto camera = container.Resolve<ICameraController>();
    EXPECT_EQ(camera, container.Resolve<MockCameraController>());
    EXPECT_EQ(camera, container.Resolve<ICameraController>());
    EXPECT_EQ(camera->StartBackCamera(), 0u);
    EXPECT_EQ(container.Resolve<IBrushMountingValidator>(), installer.mockValidator);

    // The expression spans construction and installation, so either step may be the one that
    // refuses a null validator.
    EXPECT_THROW(BrushMountingValidatorInstaller(nullptr).InstallBindings(container), std::invalid_argument);
}

} // namespace
