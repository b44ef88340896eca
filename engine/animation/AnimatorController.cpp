/*
 * Checks the description of a state machine before an animator plays it, and lists its clips.
 * Validate goes through parameters, states, the default state and transitions in turn, and the
 * first broken rule throws through Require. The animator calls it when a controller is set and
 * then looks up condition parameters and target states without testing the result, so loosening a
 * rule here means adding a check there.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

// The message is put together by the caller even when the condition holds, so it must not read
// anything that the condition is there to guard.
void Require(bool condition, const std::string& what) {
    if (!condition) {
        throw std::invalid_argument("animator controller: " + what);
    }
}

bool FitsParameter(AnimatorConditionMode mode, AnimatorParameterType type) {
    switch (mode) {
    case AnimatorConditionMode::If:
        return type != AnimatorParameterType::Float;
    // A trigger cannot be tested for being unset, only a bool can.
    case AnimatorConditionMode::IfNot:
        return type == AnimatorParameterType::Bool;
    case AnimatorConditionMode::Greater:
    case AnimatorConditionMode::Less:
        return type == AnimatorParameterType::Float;
    }
    return false;
}

} // namespace

std::vector<const AnimationClip*> AnimatorController::AnimationClips() const {
    std::vector<const AnimationClip*> clips;
    for (const auto& state : states) {
        if (state.clip) {
            // Points into states, so changing that list can leave the pointer dangling. States
            // without a clip are left out, and positions here may differ from state indexes.
            clips.push_back(&*state.clip);
        }
    }
    return clips;
}

void AnimatorController::Validate() const {
    auto findParameter = [this](const std::string& name) {
        return std::find_if(parameters.begin(), parameters.end(),
                            [&](const auto& p) { return p.name == name; });
    };
    auto hasState = [this](const std::string& name) {
        return std::any_of(states.begin(), states.end(), [&](const auto& s) { return s.name == name; });
    };
    for (auto it = parameters.begin(); it != parameters.end(); ++it) {
        Require(!it->name.empty(), "a parameter has no name");
        // The search returns the first parameter of that name. With names a, b, a, the third finds
        // the first instead of itself and is refused.
        Require(findParameter(it->name) == it, "parameter '" + it->name + "' is declared twice");
    }
    for (auto it = states.begin(); it != states.end(); ++it) {
        Require(!it->name.empty(), "a state has no name");
        // Searches just the states before this one; finding none returns it, which means the name
        // is new.
        Require(std::find_if(states.begin(), it, [&](const auto& s) { return s.name == it->name; }) == it,
                "state '" + it->name + "' is declared twice");
        // Zero is allowed and holds the state's clock still; infinity and NaN are refused along
        // with negative values.
        Require(std::isfinite(it->speed) && it->speed >= 0, "state '" + it->name + "' has a negative speed");
        if (it->clip) {
            const AnimationClip& clip = *it->clip;
            Require(std::isfinite(clip.length) && clip.length >= 0,
                    "clip '" + clip.name + "' has a negative length");
            for (const auto& event : clip.events) {
                // Both ends of the clip are allowed. A NaN time fails the comparisons and is
                // refused too.
                Require(event.time >= 0 && event.time <= clip.length,
                        "event '" + event.functionName + "' lies outside clip '" + clip.name + "'");
                Require(!event.functionName.empty(), "an event of clip '" + clip.name + "' has no name");
            }
        }
        for (const auto& make : it->behaviours) {
            Require(static_cast<bool>(make), "state '" + it->name + "' has an empty behaviour");
        }
    }
    Require(defaultState.empty() || hasState(defaultState),
            "default state '" + defaultState + "' is unknown");
    for (const auto& transition : transitions) {
        const std::string edge = "transition '" + transition.from + "' -> '" + transition.to + "'";
        Require(transition.from.empty() || hasState(transition.from), edge + " starts from an unknown state");
        Require(hasState(transition.to), edge + " leads to an unknown state");
        // With neither, the transition would count as ready at once, since an empty list of
        // conditions holds.
        Require(!transition.conditions.empty() || transition.exitTime,
                edge + " has neither conditions nor exit time");
        // Without a condition it would hold again in the state it leads to, every frame.
        Require(!transition.from.empty() || !transition.conditions.empty(),
                edge + " from any state has no condition");
        for (const auto& condition : transition.conditions) {
            auto parameter = findParameter(condition.parameter);
            // Must come before the type check, which reads through the iterator found here.
            Require(parameter != parameters.end(),
                    edge + " tests unknown parameter '" + condition.parameter + "'");
            Require(FitsParameter(condition.mode, parameter->type),
                    edge + " tests parameter '" + condition.parameter + "' in a way its type does not allow");
        }
    }
}

} // namespace engine
