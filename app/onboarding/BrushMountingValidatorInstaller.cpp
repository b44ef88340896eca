/*
 * Binds the camera and the validator that the mounting check resolves when it is injected. The
 * camera is made by a factory, while the validator is the ready object held by this installer, so
 * a change to that object reaches the users of the binding.
 */
#include "app/onboarding/BrushMountingValidatorInstaller.h"

#include <stdexcept>

#include "app/onboarding/MockCameraController.h"
#include "engine/container/Container.h"

namespace TovixApp {

BrushMountingValidatorInstaller
BrushMountingValidatorInstaller::FromAssets(const engine::Resources& resources) {
    return BrushMountingValidatorInstaller(MockBrushMountingValidator::Load(resources));
}

void BrushMountingValidatorInstaller::InstallBindings(engine::Container& container) const {
    // Checked before the first binding, so a failure leaves the container untouched.
    if (!mockValidator) {
        throw std::invalid_argument("BrushMountingValidatorInstaller needs its mock validator");
    }
    container.BindSingle<MockCameraController>(
        [](const engine::Container&) { return std::make_shared<MockCameraController>(); });
    container.BindAlias<ICameraController, MockCameraController>();
    container.Bind<IBrushMountingValidator>(mockValidator);
}

} // namespace TovixApp
