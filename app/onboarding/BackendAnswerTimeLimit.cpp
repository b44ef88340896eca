/*
 * Runs one restartable wait as a routine on a component, with running_ telling whether the stored
 * routine id still stands for a pending wait.
 */
#include "app/onboarding/BackendAnswerTimeLimit.h"

#include <cmath>
#include <utility>

#include "engine/Engine.h"
#include "engine/scene/Component.h"
#include "engine/settings/SettingsStore.h"

namespace TovixApp {

float BackendAnswerTimeLimit::Seconds(const engine::SettingsStore& settings) {
    const float seconds = settings.GetFloat(settingKey, defaultSeconds);
    return std::isfinite(seconds) && seconds > 0.0f ? seconds : defaultSeconds;
}

void BackendAnswerTimeLimit::Start(engine::Component& owner, std::function<void()> onTimeout) {
    Stop();
    owner_ = &owner;
    running_ = true;
    routine_ = owner.StartRoutine(Wait(Seconds(owner.GetEngine().Settings()), std::move(onTimeout)));
}

void BackendAnswerTimeLimit::Stop() {
    if (running_ && owner_ != nullptr) {
        owner_->StopRoutine(routine_);
    }
    running_ = false;
}

engine::Routine BackendAnswerTimeLimit::Wait(float seconds, std::function<void()> onTimeout) {
    co_await engine::WaitForSecondsRealtime(seconds);
    // Cleared before the callback, so a Stop reached from inside onTimeout does not try to stop
    // the very routine that is running it.
    running_ = false;
    if (onTimeout) {
        onTimeout();
    }
}

} // namespace TovixApp
