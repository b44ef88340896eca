#pragma once

namespace TovixCore {

// What a screen that only sends the flow's events needs of its state machine.
template <class TransitionsEnum>
class INavigationStateMachine {
public:
    virtual ~INavigationStateMachine() = default;
    virtual void HandleEvent(TransitionsEnum requestedTransition) = 0;

protected:
    INavigationStateMachine() = default;
    INavigationStateMachine(const INavigationStateMachine&) = default;
    INavigationStateMachine& operator=(const INavigationStateMachine&) = default;
};

} // namespace TovixCore
