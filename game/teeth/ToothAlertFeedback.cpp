#include "game/teeth/ToothAlertFeedback.h"

#include "core/utils/GameObjectExtensions.h"
#include "engine/animation/Animator.h"
#include "game/render/Mouth.h"

namespace Havlora {

using TovixCore::GameObjectExtensions;

engine::Animator* ToothAlertFeedback::MouthAnimator() const {
    engine::Animator* animator = nullptr;
    GameObjectExtensions::DoWithComponentInParent<Mouth>(*this, [&](Mouth& mouth) {
        animator = GameObjectExtensions::DoWithComponent<engine::Animator>(mouth, [](engine::Animator&) {});
    });
    return animator;
}

void ToothAlertFeedback::OnBrushingBegin(const Info& info) {
    ToothFeedback::OnBrushingBegin(info);
    if (engine::Animator* animator = MouthAnimator()) {
        // While the objective is the centre, brushing another zone raises no alert.
        const BrushObjective* objective = Objectif();
        const bool centerObjective =
            objective != nullptr && objective->CurrentObjectivePosition() == ToothbrushPosition::CENTER;
        animator->SetBool(AlertParameter, !centerObjective);
    }
}

void ToothAlertFeedback::OnCompletingBegin(const Info& info) {
    ToothFeedback::OnCompletingBegin(info);
    if (engine::Animator* animator = MouthAnimator()) {
        animator->SetBool(AlertParameter, false);
    }
}

void ToothAlertFeedback::OnCompletingLoop(const Info& info) {
    ToothFeedback::OnCompletingLoop(info);
    if (engine::Animator* animator = MouthAnimator()) {
        if (animator->GetBool(AlertParameter)) {
            animator->SetBool(AlertParameter, false);
        }
    }
}

} // namespace Havlora
