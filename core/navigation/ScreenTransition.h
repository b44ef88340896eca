#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "core/navigation/ScreenTransitionAnimation.h"

namespace TovixCore {

// A live question asked when a transition is looked up, never when the graph is built.
using TransitionCondition = std::function<bool()>;

// One edge of a navigation graph, seen from the screen it starts at. Shared, never copied: every
// listener of a navigation gets the same object.
template <class ScreensEnum>
class ScreenTransition {
public:
    // Without a condition the transition is always valid. The animation is kept as given (the
    // graph builder always passes one).
    ScreenTransition(ScreensEnum landingScreen,
                     std::shared_ptr<const ScreenTransitionAnimation> transitionAnimation,
                     TransitionCondition isTransitionValidCondition = {})
        : LandingScreen(landingScreen), TransitionAnimation(std::move(transitionAnimation)),
          IsValidCallback(isTransitionValidCondition ? std::move(isTransitionValidCondition)
                                                     : TransitionCondition(&defaultCallback)) {}

    const ScreensEnum LandingScreen;
    const std::shared_ptr<const ScreenTransitionAnimation> TransitionAnimation;
    const TransitionCondition IsValidCallback; // never empty

private:
    static bool defaultCallback() { return true; }
};

template <class ScreensEnum>
using ScreenTransitionPtr = std::shared_ptr<const ScreenTransition<ScreensEnum>>;

} // namespace TovixCore
