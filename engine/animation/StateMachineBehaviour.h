#pragma once

#include <string>

namespace engine {

class Animator;

// The state an animator enters or leaves, as its behaviours are told it.
struct AnimatorStateInfo {
    std::string name;
    double normalizedTime = 0; // time in the state over its clip's length; 1 for a state without length
    float length = 0;
    bool loop = false;
};

// Attached to a state of an animator controller; told when its animator enters and leaves that
// state.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}

protected:
    StateMachineBehaviour() = default;
    StateMachineBehaviour(const StateMachineBehaviour&) = default;
    StateMachineBehaviour& operator=(const StateMachineBehaviour&) = default;
};

} // namespace engine
