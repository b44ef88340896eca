/*
 * Steps through a list of screens by following the animator of the one shown. Start looks up the
 * first animator, Update polls the current one, and nextScreen, which a skip also calls, switches
 * screens and looks up the next animator.
 */
#include "game/tutorials/TutoNew.h"

#include <cstddef>

#include "core/utils/GameObjectExtensions.h"
#include "engine/scene/SceneObject.h"

namespace Havlora {

void TutoNew::OnEnable() {
    currentScreen = 0;
}

void TutoNew::Start() {
    currentAnimator = AnimatorOf(currentScreen);
}

void TutoNew::Update() {
    engine::Animator* animator = CurrentAnimator();
    if (animator == nullptr || animator->IsDestroyed()) {
        return;
    }
    // A normalized time above 1, such as 1.02, means the animation has run through once; a frame
    // inside a transition doesn't count even then.
    if (animator->CurrentStateInfo().normalizedTime > 1 && !animator->IsInTransition()) {
        nextScreen(false);
    }
}

void TutoNew::nextScreen(bool skiped) {
    currentScreen += 1;
    if (static_cast<std::size_t>(currentScreen) >= screens.size()) {
        if (skiped) {
            OnTutorialEnd.Raise();
        } else {
            OnTutorialEndSkipped.Raise();
        }
        return;
    }
    // Hides every screen, not just the previous one, so that none left active stays beside the new
    // one.
    for (const auto& handle : screens) {
        if (auto screen = handle.lock()) {
            screen->SetActive(false);
        }
    }
    if (auto shown = screens[static_cast<std::size_t>(currentScreen)].lock()) {
        shown->SetActive(true);
    }
    currentAnimator = AnimatorOf(currentScreen);
}

engine::ComponentHandle<engine::Animator> TutoNew::AnimatorOf(int screen) const {
    if (screen < 0 || static_cast<std::size_t>(screen) >= screens.size()) {
        return {};
    }
    auto object = screens[static_cast<std::size_t>(screen)].lock();
    if (!object) {
        return {};
    }
    engine::Animator* animator =
        TovixCore::GameObjectExtensions::DoWithComponent<engine::Animator>(*object, [](engine::Animator&) {});
    // Handed out as a weak handle, so that Update finds null once the animator is gone.
    return animator != nullptr ? animator->WeakFromThis<engine::Animator>()
                               : engine::ComponentHandle<engine::Animator>{};
}

} // namespace Havlora
