#pragma once

#include <functional>

#include "engine/Forward.h"
#include "engine/routine/Routine.h"

namespace TovixApp {

// How long a screen waits for the backend's answer to a request before it gives up and is ready
// again. The limit is the float setting "backendAnswerTimeout" in seconds, the one the start-up
// waits by too; a missing or unusable value (not above 0) means 20 s. Real time: a paused game
// clock does not stretch the wait.
class BackendAnswerTimeLimit {
public:
    static constexpr const char* settingKey = "backendAnswerTimeout";
    static constexpr float defaultSeconds = 20.0f;

    static float Seconds(const engine::SettingsStore& settings);

    // Starts the wait on `owner`'s routines, restarting one already running; `onTimeout` runs once
    // when the limit passes before Stop. The wait ends with its owner.
    void Start(engine::Component& owner, std::function<void()> onTimeout);
    // Ends the wait, if any, without calling back.
    void Stop();
    bool IsRunning() const { return running_; }

private:
    engine::Routine Wait(float seconds, std::function<void()> onTimeout);

    engine::Component* owner_ = nullptr; // non-owning: the component the wait runs on
    engine::RoutineId routine_ = 0;
    bool running_ = false;
};

} // namespace TovixApp
