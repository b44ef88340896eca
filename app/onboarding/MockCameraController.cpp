/*
 * Reports no camera texture and leaves the preview update empty.
 */
#include "app/onboarding/MockCameraController.h"

namespace TovixApp {

std::uintptr_t MockCameraController::StartBackCamera() {
    return 0;
}

void MockCameraController::UpdateCameraPreview() {}

} // namespace TovixApp
