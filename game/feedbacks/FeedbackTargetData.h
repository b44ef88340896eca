#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/SceneObject.h"
#include "game/objectives/BrushObjective.h"

namespace Havlora {

// One tooth a feedback aims at.
struct FeedbackTargetData {
    FeedbackTargetData() = default;
    FeedbackTargetData(engine::ObjectHandle target, BrushObjectiveHandle objective, engine::Vector3 position)
        : Objective(std::move(objective)), Target(std::move(target)), Position(position) {}

    BrushObjectiveHandle Objective;
    // The tooth's object.
    engine::ObjectHandle Target;
    // World position to aim at.
    engine::Vector3 Position;
};

} // namespace Havlora
