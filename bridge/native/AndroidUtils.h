#pragma once

#include "platform/java/JavaObject.h"

namespace engine {
class Engine;
}

namespace Havlora {

// The app's current Android activity, the first argument of most Java calls.
class AndroidUtils {
public:
    // Read from the engine's Java bridge on first use and kept; later reads return the kept
    // reference. A different bridge (a new engine, as in tests) is read afresh.
    static platform::JavaObject Activity(engine::Engine& engine);

private:
    static inline platform::JavaObject ActivityObject;
};

} // namespace Havlora
