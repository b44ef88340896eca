#pragma once

#include "app/onboarding/BrushMountingState.h"

namespace TovixApp {

// Tells, once a frame, how the toothbrush sits on its add-on; Reset starts the check over.
class IBrushMountingValidator {
public:
    virtual ~IBrushMountingValidator() = default;
    virtual BrushMountingState DetectBrushMounting() = 0;
    virtual void Reset() = 0;
};

} // namespace TovixApp
