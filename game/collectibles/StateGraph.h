#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace Havlora {

// One phase of a small state machine: callbacks run when it is entered, stepped and left.
// Any of them may be empty.
class State {
public:
    using Callback = std::function<void()>;

    State() = default;
    State(Callback begin, Callback loop, Callback end, std::string name)
        : Name(std::move(name)), Begin(std::move(begin)), Loop(std::move(loop)), End(std::move(end)) {}

    std::string Name;
    Callback Begin;
    Callback Loop;
    Callback End;
};

// Runs one State at a time; it has no time of its own, the owner steps it.
class StateGraph {
public:
    using StatePtr = std::shared_ptr<State>;

    // Enters s without leaving the current state.
    void Start(StatePtr s);
    // Leaves the current state (its End), then enters s.
    void ChangeState(StatePtr s);
    void Loop();
    // Leaves the current state when it has an End; a state without one stays current.
    void End();
    // The current state's name, or "NULL".
    std::string GetName() const;

    const StatePtr& Current() const { return current_; }

private:
    StatePtr current_;
};

} // namespace Havlora
