#pragma once

#include <memory>

#include "app/onboarding/OnboardingEvents.h"
#include "engine/container/IInjectable.h"
#include "engine/scene/Component.h"

namespace TovixApp {

// Base of every onboarding screen's main component: it receives the scene's onboarding state
// machine and moves the flow on by raising onboarding events.
//
// Each controller stands for one screen, given by the derived class's constructor (the
// welcome controller passes OnboardingScreens::Welcome). Only the screen that is the state
// machine's current one moves the flow: a screen already left (still fading out, or a late
// backend answer) has its events ignored, so it cannot move the screen shown after it.
//
// A derived class with inject methods of its own overrides Inject and calls its base's first.
class OnboardingScreenController : public engine::Component, public engine::IInjectable {
public:
    explicit OnboardingScreenController(OnboardingScreens screen) : screen_(screen) {}

    void InjectBindings(std::shared_ptr<OnboardingStateMachine> stateMachine);
    void Inject(const engine::Container& container) override;

    OnboardingScreens Screen() const { return screen_; }
    // Whether this screen is the flow's current one.
    bool IsCurrentScreen() const;

protected:
    // Hands the event to the state machine when this screen is the current one; otherwise it is
    // logged at Info and dropped. A table without a row for it lets the table's error through.
    void HandleEvent(OnboardingEvents event);

    std::shared_ptr<OnboardingStateMachine> stateMachine;

private:
    OnboardingScreens screen_;
};

} // namespace TovixApp
