#pragma once

#include <optional>

#include "core/utils/ComponentTools.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Prefab.h"
#include "game/teeth/ToothFeedback.h"

namespace Havlora {

// Editor-set fields of ToothSpecialRewardsFeedback: templates whose root carries a SpecialReward.
struct ToothSpecialRewardsFeedbackFields {
    engine::Prefab BottomRewardObject;
    engine::Prefab TopRewardObject;
};

// Now and then places the game's one special reward on a tooth of a zone away from the
// objective; brushing that zone before the reward fades collects it.
class ToothSpecialRewardsFeedback
    : public TovixCore::Copyable<ToothSpecialRewardsFeedback, ToothSpecialRewardsFeedbackFields,
                                 ToothFeedback> {
public:
    // A reward may still be placed in this game; shared by every tooth.
    static inline bool KeepGoing = true;

    // Normal time of the zone between two checks: the zone period plus 2 s.
    static float TimerLimit();

    // Needs neither objective nor teeth; opens the game's reward again.
    bool Initialize() override;

    void OnNormalLoop(const Info& info) override;
    void OnBrushingBegin(const Info& info) override;

    // Whether this zone may hold a reward while the objective is where it is.
    bool CheckCondition() const;
    // True when a reward was placed.
    bool SpawnReward();
    engine::Routine DestroyOnTimer(float seconds);

    engine::SceneObject* RewardInstance() const;
    float Timer() const { return timer_; }

private:
    engine::ObjectHandle rewardInstance_;
    std::optional<engine::RoutineId> destroyRoutine_;
    float timer_ = 0;
};

} // namespace Havlora
