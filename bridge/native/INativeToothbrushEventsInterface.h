#pragma once

#include <cstdint>

#include "bridge/native/NativePayloads.h"

namespace Havlora {

// Camera detection of the brush, fed by PluginEventListener::AddListener.
class INativeToothbrushEventsInterface {
public:
    virtual ~INativeToothbrushEventsInterface() = default;

    virtual void OnDetectionComplete(const MarkerPoints& Points) = 0;
    virtual void OnROIDetected(const MarkerPoints& Points) = 0;
    // A ToothbrushPosition number.
    virtual void OnPositionDetected(std::int32_t Value) = 0;
    virtual void OnBrushingFrequency(BrushingSpeedState TooHigh) = 0;
    virtual void OnBrushBorderAlert(BrushBorderState brushBorderState) = 0;
};

} // namespace Havlora
