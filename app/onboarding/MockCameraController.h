#pragma once

#include <cstdint>

#include "app/onboarding/ICameraController.h"

namespace TovixApp {

// No back camera: no texture, nothing to refresh.
class MockCameraController : public ICameraController {
public:
    std::uintptr_t StartBackCamera() override;
    void UpdateCameraPreview() override;
};

} // namespace TovixApp
