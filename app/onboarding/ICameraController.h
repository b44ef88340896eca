#pragma once

#include <cstdint>

namespace TovixApp {

// The back camera the mounting check looks through.
class ICameraController {
public:
    virtual ~ICameraController() = default;
    // The camera side's texture number; 0 for none.
    virtual std::uintptr_t StartBackCamera() = 0;
    // Refreshes the preview; once a frame.
    virtual void UpdateCameraPreview() = 0;
};

} // namespace TovixApp
