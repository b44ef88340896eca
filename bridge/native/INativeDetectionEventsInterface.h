#pragma once

#include "bridge/native/NativePayloads.h"

namespace Havlora {

// Face detection results from the native side, fed by PluginEventListener::AddListener.
class INativeDetectionEventsInterface {
public:
    virtual ~INativeDetectionEventsInterface() = default;

    virtual void OnFaceDetectionComplete(const DetectionPoints& Points) = 0;
};

} // namespace Havlora
