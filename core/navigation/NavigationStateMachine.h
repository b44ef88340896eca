#pragma once

#include <memory>
#include <stdexcept>
#include <utility>

#include "core/navigation/INavigationStateGraph.h"
#include "core/navigation/INavigationStateMachine.h"
#include "engine/core/Event.h"

namespace TovixCore {

// Keeps the flow's current screen and turns each event into a screen request or the flow's exit.
// It never waits for the screens to be shown: an event is looked up at once from the newest
// screen.
template <class ScreensEnum, class TransitionsEnum>
class NavigationStateMachine : public INavigationStateMachine<TransitionsEnum> {
public:
    using Transition = ScreenTransitionPtr<ScreensEnum>;

    explicit NavigationStateMachine(
        std::shared_ptr<const INavigationStateGraph<ScreensEnum, TransitionsEnum>> navigation)
        : graph_(std::move(navigation)) {
        if (!graph_) {
            throw std::invalid_argument("a navigation state machine needs a graph");
        }
        currentScreen_ = graph_->DefaultScreen();
    }

    // A lookup error reaches the sender with nothing changed. Leading to the exit screen raises
    // OnExit only; otherwise the current screen moves first, then OnScreenRequested is raised
    // with the graph's own transition object.
    void HandleEvent(TransitionsEnum requestedTransition) override {
        Transition transition = GetScreenTransition(requestedTransition);
        if (!transition) {
            return;
        }
        if (transition->LandingScreen == graph_->ExitScreen()) {
            onExit_.Raise();
            return;
        }
        currentScreen_ = transition->LandingScreen;
        onScreenRequested_.Raise(transition);
    }

    Transition GetScreenTransition(TransitionsEnum eventName) const {
        return graph_->GetScreenTransition(currentScreen_, eventName);
    }

    ScreensEnum CurrentScreen() const { return currentScreen_; }

    engine::Sink<const Transition&> OnScreenRequested() {
        return engine::Sink<const Transition&>(onScreenRequested_);
    }
    engine::Sink<> OnExit() { return engine::Sink<>(onExit_); }

private:
    engine::Event<const Transition&> onScreenRequested_;
    engine::Event<> onExit_;
    std::shared_ptr<const INavigationStateGraph<ScreensEnum, TransitionsEnum>> graph_;
    ScreensEnum currentScreen_;
};

} // namespace TovixCore
