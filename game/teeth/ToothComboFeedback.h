#pragma once

#include "core/utils/ComponentTools.h"
#include "game/teeth/ToothFeedback.h"

namespace Havlora {

struct ToothComboFeedbackFields {};

// Times how long the objective zone is brushed and whether that was long enough to count as
// perfect.
class ToothComboFeedback
    : public TovixCore::Copyable<ToothComboFeedback, ToothComboFeedbackFields, ToothFeedback> {
public:
    // Share of a zone period that a Completing period must exceed to be perfect.
    static constexpr float RatioForPerfect = 0.6f;

    // Needs neither objective nor teeth.
    bool Initialize() override;

    void OnActiveBegin(const Info& info) override;
    void OnCompletingBegin(const Info& info) override;
    void OnCompletingLoop(const Info& info) override;
    void OnCompletingEnd(const Info& info) override;

    float TimerSinceActive() const { return timerSinceActive_; }
    float ComboTimer() const { return comboTimer_; }

protected:
    void Update() override;

private:
    static inline bool WasPerfect = false; // shared by every tooth

    float timerSinceActive_ = 0;
    float comboTimer_ = 0;
};

} // namespace Havlora
