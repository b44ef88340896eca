#pragma once

#include "core/utils/ComponentTools.h"
#include "game/teeth/ToothFeedback.h"

namespace Havlora {

struct ToothCompletionFeedbackFields {};

// Whether a side zone is the objective, and how long it has been brushed since it became one.
class ToothCompletionFeedback
    : public TovixCore::Copyable<ToothCompletionFeedback, ToothCompletionFeedbackFields, ToothFeedback> {
public:
    void OnNormalBegin(const Info& info) override;
    void OnActiveBegin(const Info& info) override;
    void OnBrushingBegin(const Info& info) override;
    void OnCompletingBegin(const Info& info) override;
    void OnCompletingLoop(const Info& info) override;

    bool IsActive() const { return isActive_; }
    // A change starts the time again from 0.
    void SetIsActive(bool value);
    float AccTime() const { return accTime_; }

private:
    // The centre zone keeps its flag whatever its state.
    void Track(const Info& info, bool active);

    float accTime_ = 0;
    bool isActive_ = false;
};

} // namespace Havlora
