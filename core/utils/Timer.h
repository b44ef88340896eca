#pragma once

#include <functional>

namespace TovixCore {

// A countdown ticked by its owner each frame; it has no clock of its own.
class Timer {
public:
    using Callback = std::function<void()>;

    // A duration of 0 or less leaves the timer inactive: it will not call back.
    void Start(float duration, Callback callback);
    // Counts down while running; the tick that reaches 0 or below calls back once.
    void Tick(float deltaTime);
    // Ends the countdown and calls back, running or not.
    void Stop();
    // Ends the countdown without calling back.
    void Abort();

    float RemainingDuration() const { return remainingDuration; }
    bool IsRunning() const { return remainingDuration > 0.0f; }

private:
    void Invoke() const;

    float remainingDuration = 0.0f;
    Callback callback;
};

} // namespace TovixCore
