/*
 * Links the end of an animator state to the combo controller: leaving the state searches the
 * scenes for a ComboAnimationController and calls CollectCombo on the first one found.
 */
#include "game/combo/ComboAnimationEvent.h"

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "game/combo/ComboAnimationController.h"

namespace Havlora {

namespace {

// Roots are tried in order, and an inactive or destroyed root is skipped with its whole tree. Null
// means that no remaining root gave a controller.
ComboAnimationController* FindIn(const engine::Scene& scene) {
    for (const auto& root : scene.Roots()) {
        if (!root->ActiveSelf() || root->IsDestroyed()) {
            continue;
        }
        if (auto* found = root->GetComponentInChildren<ComboAnimationController>()) {
            return found;
        }
    }
    return nullptr;
}

// The first controller on an active object, in the loaded scenes and then the kept ones.
ComboAnimationController* FindController(engine::Engine& engine) {
    auto& scenes = engine.Scenes();
    for (const auto& scene : scenes.Loaded()) {
        if (auto* found = FindIn(*scene)) {
            return found;
        }
    }
    return FindIn(scenes.Persistent());
}

} // namespace

void ComboAnimationEvent::OnStateExit(engine::Animator& animator,
                                      const engine::AnimatorStateInfo& /*state*/) {
    // The search is repeated on each exit, so no pointer to a controller is kept between pops.
    if (auto* controller = FindController(animator.GetEngine())) {
        controller->CollectCombo();
    }
}

} // namespace Havlora
