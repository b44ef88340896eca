#pragma once

#include <memory>

#include "app/onboarding/MockBrushMountingValidator.h"
#include "engine/Forward.h"

namespace engine {
class Resources;
}

namespace TovixApp {

// The mounting check's camera and validator for the onboarding scene: the stand-ins, as no real
// pair exists.
class BrushMountingValidatorInstaller {
public:
    explicit BrushMountingValidatorInstaller(std::shared_ptr<MockBrushMountingValidator> validator)
        : mockValidator(std::move(validator)) {}

    // Over the mock validator's asset (MockBrushMountingValidator::AssetPath).
    static BrushMountingValidatorInstaller FromAssets(const engine::Resources& resources);

    // MockCameraController as a single under itself and ICameraController; IBrushMountingValidator
    // to mockValidator. Without a validator: std::invalid_argument.
    void InstallBindings(engine::Container& container) const;

    std::shared_ptr<MockBrushMountingValidator> mockValidator;
};

} // namespace TovixApp
