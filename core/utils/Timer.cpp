#include "core/utils/Timer.h"

#include <utility>

namespace TovixCore {

void Timer::Start(float duration, Callback newCallback) {
    remainingDuration = duration;
    callback = std::move(newCallback);
}

void Timer::Tick(float deltaTime) {
    if (!IsRunning()) {
        return;
    }
    remainingDuration -= deltaTime;
    if (remainingDuration <= 0.0f) {
        Invoke();
    }
}

void Timer::Stop() {
    remainingDuration = 0.0f;
    Invoke();
}

void Timer::Abort() {
    remainingDuration = 0.0f;
}

void Timer::Invoke() const {
    // A copy, so a callback that restarts this timer does not replace the function it runs in.
    if (Callback current = callback) {
        current();
    }
}

} // namespace TovixCore
