/*
 * Turns zone states into an active flag with a clock: Active and Completing raise it, Normal and
 * Brushing lower it.
 */
#include "game/teeth/ToothCompletionFeedback.h"

#include "engine/Engine.h"

namespace Havlora {

void ToothCompletionFeedback::SetIsActive(bool value) {
    // Resetting on a change alone lets the time survive moves between Active and Completing: 2
    // seconds brushed, then Active again, still reads 2; a Normal in between restarts it at 0.
    if (value != isActive_) {
        isActive_ = value;
        accTime_ = 0;
    }
}

void ToothCompletionFeedback::Track(const Info& info, bool active) {
    if (info.Position != ToothbrushPosition::CENTER) {
        SetIsActive(active);
    }
}

void ToothCompletionFeedback::OnNormalBegin(const Info& info) {
    ToothFeedback::OnNormalBegin(info);
    Track(info, false);
}

void ToothCompletionFeedback::OnActiveBegin(const Info& info) {
    ToothFeedback::OnActiveBegin(info);
    Track(info, true);
}

void ToothCompletionFeedback::OnBrushingBegin(const Info& info) {
    ToothFeedback::OnBrushingBegin(info);
    Track(info, false);
}

void ToothCompletionFeedback::OnCompletingBegin(const Info& info) {
    ToothFeedback::OnCompletingBegin(info);
    Track(info, true);
}

void ToothCompletionFeedback::OnCompletingLoop(const Info& info) {
    ToothFeedback::OnCompletingLoop(info);
    accTime_ += GetEngine().GetTime().deltaTime;
}

} // namespace Havlora
