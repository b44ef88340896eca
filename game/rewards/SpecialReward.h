#pragma once

#include "engine/Forward.h"
#include "engine/math/Vector.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace Havlora {

// A reward drawn on a tooth away from the objective. Collected, it plays "Collect" and then flies
// to the interface's reward icon; missed, it plays "Disappear" and goes.
class SpecialReward : public engine::Component {
public:
    static constexpr const char* TargetTag = "RewardIconTarget";
    static constexpr float FlightDuration = 1.0f;
    static constexpr engine::Vector3 FlightEndScale{20, 25, 0};

    bool IsWin = false;
    bool Revert = false;
    // The first Collect is final.
    bool Lock = false;

    // Mirrors the sprite of the reward's own object.
    void RevertReward();
    // Mirrors, per direct child, the first sprite in that child or below.
    void RevertChildReward();
    void Collect(bool WinReward);
    // The collect or disappear animation has ended.
    void OnEndCollect();

private:
    engine::Routine Fly();
};

} // namespace Havlora
