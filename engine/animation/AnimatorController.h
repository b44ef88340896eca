#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class StateMachineBehaviour;

// A named call at a time of a clip: the animator sends it as a message to its own object.
struct AnimationEvent {
    float time = 0; // seconds from the start of the clip
    std::string functionName;
    std::string stringParameter;
};

struct AnimationClip {
    std::string name;
    float length = 0; // seconds
    bool loop = false;
    std::vector<AnimationEvent> events;
};

enum class AnimatorParameterType { Float, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0;
    bool defaultBool = false;
};

// If and IfNot test a bool (If also a trigger, which the transition then consumes); Greater and
// Less compare a float with the threshold.
enum class AnimatorConditionMode { If, IfNot, Greater, Less };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

// Taken at once (no blending) when every condition holds and, with an exit time, once the
// state's normalized time has reached it.
struct AnimatorTransition {
    std::string from; // empty: from any state, checked before the current state's own
    std::string to;
    std::vector<AnimatorCondition> conditions;
    std::optional<float> exitTime;
};

// Each animator makes its own behaviours from these, so they may keep state per animator.
using StateBehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

struct AnimatorState {
    std::string name;
    std::optional<AnimationClip> clip; // none: a state that is over as soon as it is entered
    float speed = 1;
    std::vector<StateBehaviourFactory> behaviours;
};

// The description of an animation state machine, shared by every animator that plays it.
struct AnimatorController {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::string defaultState; // empty: the first state
    std::vector<AnimatorTransition> transitions;

    // The clips of the states, in state order; two clips may share a name.
    std::vector<const AnimationClip*> AnimationClips() const;
    // std::invalid_argument for a description that cannot run: unknown or repeated names,
    // conditions that do not fit their parameter, transitions that could never wait for anything.
    void Validate() const;
};

} // namespace engine
