#pragma once

#include <vector>

#include "core/utils/ComponentTools.h"
#include "engine/Forward.h"
#include "game/session/GameDataManager.h"
#include "game/teeth/ToothFeedback.h"

namespace Havlora {

class ToothChangeColor;

struct ToothGAFAnimationFeeddbackFields {};

// Cleans the teeth of a zone step by step, from Dirty to Clean, as its Completing time adds up.
class ToothGAFAnimationFeeddback
    : public TovixCore::Copyable<ToothGAFAnimationFeeddback, ToothGAFAnimationFeeddbackFields,
                                 ToothFeedback> {
public:
    using CleanState = GameDataManager::CleanState;

    // Seconds of Completing time per clean step.
    static constexpr float StepTime = 7;

    // The base check, then the colour steppers of the teeth's pictures; false without any.
    bool Initialize() override;

    void OnCompletingLoop(const Info& info) override;

    // Records the zone's current state for the game.
    void UpdateCleanState();
    // One step cleaner, up to Clean: recorded, and every tooth picture moves on its colours
    // (front teeth half as far).
    void SetToothNextState();

    CleanState State() const { return state_; }
    float Timer() const { return timer_; }

private:
    std::vector<engine::ComponentHandle<ToothChangeColor>> clip_;
    CleanState state_ = CleanState::Dirty;
    // Carries over from one Completing period to the next.
    float timer_ = 0;
    float timerForNextStep_ = 0;
};

} // namespace Havlora
