/*
 * Switches one animator flag on the mouth from the brushing events of a tooth. The flag sits on
 * the mouth's animator, so instances under one mouth write the same flag. Beginning to brush sets
 * or clears it by the current objective; completing clears it at the start and checks it again on
 * each loop.
 */
#include "game/teeth/ToothAlertFeedback.h"

#include "core/utils/GameObjectExtensions.h"
#include "engine/animation/Animator.h"
#include "game/render/Mouth.h"

namespace Havlora {

using TovixCore::GameObjectExtensions;

namespace {

template <class T>
T* Live(const engine::ComponentHandle<T>& handle) {
    T* live = handle.lock().get(); // the object keeps its components alive
    return live != nullptr && !live->IsDestroyed() ? live : nullptr;
}

} // namespace

engine::Animator* ToothAlertFeedback::MouthAnimator() {
    // Both handles must be live; if either died, both are dropped and the search starts again from
    // the parents.
    if (Live(mouth_) != nullptr) {
        if (engine::Animator* kept = Live(animator_)) {
            return kept;
        }
    }
    mouth_.reset();
    animator_.reset();
    engine::Animator* animator = nullptr;
    GameObjectExtensions::DoWithComponentInParent<Mouth>(*this, [&](Mouth& mouth) {
        // The callback is empty because just the returned pointer is needed. Nothing is kept on
        // failure, so the next call searches again.
        animator = GameObjectExtensions::DoWithComponent<engine::Animator>(mouth, [](engine::Animator&) {});
        if (animator != nullptr) {
            mouth_ = mouth.WeakFromThis<Mouth>();
            animator_ = animator->WeakFromThis<engine::Animator>();
        }
    });
    return animator;
}

void ToothAlertFeedback::OnBrushingBegin(const Info& info) {
    ToothFeedback::OnBrushingBegin(info);
    if (engine::Animator* animator = MouthAnimator()) {
        // While the objective is the centre, brushing another zone raises no alert.
        const BrushObjective* objective = Objectif();
        // Without an objective this is false and the alert is raised.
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
        // Another tooth under the same mouth may have set the flag since completing began.
        if (animator->GetBool(AlertParameter)) {
            animator->SetBool(AlertParameter, false);
        }
    }
}

} // namespace Havlora
