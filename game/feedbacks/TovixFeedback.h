#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "game/feedbacks/FeedbackTargetData.h"
#include "game/feedbacks/ITovixFeedback.h"
#include "game/feedbacks/ITovixPausable.h"
#include "game/feedbacks/ITovixReleasable.h"
#include "game/objectives/BrushObjective.h"

namespace Havlora {

// Base of every reaction of the game to the zone objectives. It subscribes its twelve state
// handlers (virtual, so a derived feedback's overrides are the ones called) to objectives,
// pauses with the objects it spawned, and is released when the game ends.
class TovixFeedback : public engine::Component,
                      public ITovixFeedback,
                      public ITovixPausable,
                      public ITovixReleasable {
public:
    using Info = BrushObjective::BrushZoneStateInfo;

    // Leaves every objective it still follows, so a destroyed feedback is never called.
    ~TovixFeedback() override = 0;

    void Pause(bool isLock) override;
    // Leaves every objective it joined (not only the last attached), then destroys its object.
    // No handler is called after it, not even for the rest of the notification it came from.
    void Release() override;

    void OnNormalBegin(const Info&) override {}
    void OnNormalLoop(const Info&) override {}
    void OnNormalEnd(const Info&) override {}
    void OnActiveBegin(const Info&) override {}
    void OnActiveLoop(const Info&) override {}
    void OnActiveEnd(const Info&) override {}
    void OnBrushingBegin(const Info&) override {}
    void OnBrushingLoop(const Info&) override {}
    void OnBrushingEnd(const Info&) override {}
    void OnCompletingBegin(const Info&) override {}
    void OnCompletingLoop(const Info&) override {}
    void OnCompletingEnd(const Info&) override {}

    // Follows the four states, remembers the objective and turns the feedback on.
    void AttachToObjective(BrushObjective& objective);
    // The four states' subscriptions alone: Objectif and activation stay as they are.
    void SuscribeToObjective(BrushObjective& objective);
    void Unsuscribe(BrushObjective& objective);
    // One state's Begin, Loop and End; a value that is no state does nothing.
    void FollowHookTarget(BrushObjective& objective, EBrushStateType state);
    void UnfollowHookTarget(BrushObjective& objective, EBrushStateType state);

    // Spawned objects that pause with this feedback; empty or gone ones are ignored. One added
    // while the feedback is paused is paused at once.
    void AddPausable(std::weak_ptr<ITovixPausable> pausable);
    // Removes the first entry for the same object.
    void RemovePausable(const std::weak_ptr<ITovixPausable>& pausable);
    const std::vector<std::weak_ptr<ITovixPausable>>& Pausables() const { return pausables_; }

    // The objective attached last; null before any, or once it is gone.
    BrushObjective* Objectif() const { return objectif_.Get(); }
    bool IsPaused() const { return isPaused_; }

    // The teeth of info's zone while that zone is the objective zone; otherwise none.
    std::vector<FeedbackTargetData> GetCallerTargets(const Info& info) const;

protected:
    void OnDestroy() override;

private:
    // One state followed; its handlers are heard as long as it is kept.
    struct Followed {
        BrushObjectiveHandle objective;
        EBrushStateType state;
        BrushObjective::State::Subscriptions hooks;
    };

    void LeaveAll();

    std::vector<std::weak_ptr<ITovixPausable>> pausables_;
    int pausing_ = 0; // Pause walks under way
    BrushObjectiveHandle objectif_;
    bool isPaused_ = false;
    std::vector<Followed> followed_;
};

} // namespace Havlora
