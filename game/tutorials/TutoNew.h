#pragma once

#include <vector>

#include "engine/Forward.h"
#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace Havlora {

// An animated tutorial shown screen by screen: a screen gives way to the next when its
// animation has played through, or when the child skips it.
class TutoNew : public engine::Component {
public:
    // Each with its animator; set in the editor.
    std::vector<engine::ObjectHandle> screens;
    // Left by the skip control on the last screen.
    engine::Event<> OnTutorialEnd;
    // Left because the last screen's animation ended; raised again on every later frame in which
    // that animation stays ended.
    engine::Event<> OnTutorialEndSkipped;

    void buttonSkip() { nextScreen(true); }
    void nextScreen(bool skiped);

    int CurrentScreen() const { return currentScreen; }
    // Null when the current screen has none or is gone.
    engine::Animator* CurrentAnimator() const { return currentAnimator.lock().get(); }

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    // The screen's animator; a missing one is logged by the component lookup.
    engine::ComponentHandle<engine::Animator> AnimatorOf(int screen) const;

    int currentScreen = 0;
    engine::ComponentHandle<engine::Animator> currentAnimator;
};

} // namespace Havlora
