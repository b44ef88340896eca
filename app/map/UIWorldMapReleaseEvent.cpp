/*
 * Starts an island's zoom once its press animation reaches the release state, by calling
 * ActiveWorld on the WorldButtonBehavior beside the animator. Without a slide above or a button
 * that is interactable, nothing happens.
 */
#include "app/map/UIWorldMapReleaseEvent.h"

#include "app/home/UIPanelSlideByGesture.h"
#include "app/map/WorldButtonBehavior.h"
#include "core/utils/GameObjectExtensions.h"
#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

namespace TovixApp {

void UIWorldMapReleaseEvent::OnStateEnter(engine::Animator& animator,
                                          const engine::AnimatorStateInfo& /*state*/) {
    using TovixCore::GameObjectExtensions;
    engine::SceneObject& object = animator.Object();
    // The empty action makes this a mere lookup: a null result means no slide was found.
    if (GameObjectExtensions::DoWithComponentInParents<UIPanelSlideByGesture>(
            object, [](UIPanelSlideByGesture&) {}) == nullptr) {
        return;
    }
    const auto* button = object.GetComponent<engine::Button>();
    if (button != nullptr && button->interactable) {
        GameObjectExtensions::DoWithComponent<WorldButtonBehavior>(
            object, [](WorldButtonBehavior& behaviour) { behaviour.ActiveWorld(); });
    }
}

} // namespace TovixApp
