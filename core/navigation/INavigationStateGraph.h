#pragma once

#include "core/navigation/ScreenTransition.h"

namespace TovixCore {

// A navigation graph as a state machine runs it.
template <class ScreensEnum, class TransitionsEnum>
class INavigationStateGraph {
public:
    virtual ~INavigationStateGraph() = default;
    // The screen a state machine starts on.
    virtual ScreensEnum DefaultScreen() const = 0;
    // The screen that means leaving the flow.
    virtual ScreensEnum ExitScreen() const = 0;
    // Never empty: a lookup that finds nothing throws (KeyNotFoundError, NoValidTransitionError).
    virtual ScreenTransitionPtr<ScreensEnum> GetScreenTransition(ScreensEnum currentScreen,
                                                                 TransitionsEnum eventName) const = 0;

protected:
    INavigationStateGraph() = default;
    INavigationStateGraph(const INavigationStateGraph&) = default;
    INavigationStateGraph& operator=(const INavigationStateGraph&) = default;
};

} // namespace TovixCore
