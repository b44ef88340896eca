#pragma once

namespace Havlora {

// Timers of one objective state, in seconds.
struct StateInfo {
    // Time looped since the state last ended.
    float Time = 0;
    // Time looped in total; ending a state keeps it.
    float AccumulateTime = 0;
};

} // namespace Havlora
