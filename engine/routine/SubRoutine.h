#pragma once

#include "engine/routine/Routine.h"

namespace engine {

// Lets a routine run another one to its end, waiting for whatever the inner one waits for, frame
// for frame as if the scheduler ran it:
//
//   for (inner.Resume(); !inner.Done(); inner.Resume()) {
//       co_await engine::WaitOf(inner);
//   }
//
// An error of the inner routine leaves the outer one through Resume.
inline detail::WaitAwaiter WaitOf(Routine& inner) {
    return {inner.Wait()};
}

} // namespace engine
