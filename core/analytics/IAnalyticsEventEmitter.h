#pragma once

#include "engine/core/Event.h"

namespace TovixCore {

// Something that raises analytics codes, such as an onboarding screen.
template <class T>
class IAnalyticsEventEmitter {
public:
    virtual ~IAnalyticsEventEmitter() = default;
    virtual engine::Sink<T> EventOccured() = 0;
};

} // namespace TovixCore
