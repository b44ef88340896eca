#pragma once

#include <memory>

#include "core/navigation/ScreenTransitionAnimation.h"
#include "engine/Forward.h"
#include "engine/routine/Routine.h"

namespace engine {
class Animator;
}

namespace TovixCore {

// Plays one change of screen: puts one screen on top, sets the first screen's animation trigger,
// waits for its clip's length, then the same for the second screen. The animations do not say
// when they end; the lengths of the clips named after them do. Keeps no state, so its routines
// hold everything they use.
class ScreenAnimator {
public:
    // Either screen may be none. Ends one frame after the animations.
    static engine::Routine AnimateScreenCoroutine(engine::ObjectHandle exitingScreen,
                                                  engine::ObjectHandle landingScreen,
                                                  std::shared_ptr<const ScreenTransitionAnimation> animation);
    // The animator on the screen object itself; none for no screen.
    static engine::Animator* GetAnimatorFromScreen(const engine::SceneObject* screen);
    // Moves the screen that goes on top to the last place among its siblings.
    static void PositionScreens(engine::SceneObject* exitingScreen, engine::SceneObject* landingScreen,
                                ScreenPosition screenPosition);
    // A missing animator skips its trigger and waits 0 seconds, which still lasts a frame.
    static engine::Routine StartAnimations(engine::ComponentHandle<engine::Animator> exitingScreenAnimator,
                                           engine::ComponentHandle<engine::Animator> landingScreenAnimator,
                                           std::shared_ptr<const ScreenTransitionAnimation> animation);
    // The length of the first clip named after the type; 0 without animator, controller or clip.
    static float GetAnimationLength(const engine::Animator* screenAnimator,
                                    ScreenAnimationType animationType);
};

} // namespace TovixCore
