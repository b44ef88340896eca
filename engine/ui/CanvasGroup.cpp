/*
 * Folds the groups found from an object up through its ancestors into one alpha or one flag. The
 * three queries share a single upward walk and differ only in how they combine a group. They keep
 * no state, so each call climbs the chain again.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

// Calls visit on every enabled group from the object up, stopping after the first object whose
// group ignores its parents.
template <class Visit>
void ForEachGroup(const SceneObject& object, Visit&& visit) {
    for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
        bool cut = false;
        for (const CanvasGroup* group : o->GetComponents<CanvasGroup>()) {
            if (group->Enabled()) {
                visit(*group);
                // The walk ends only after the whole object is visited, so its other enabled
                // groups still count whatever their order.
                cut = cut || group->ignoreParentGroups;
            }
        }
        if (cut) {
            return;
        }
    }
}

} // namespace

float CanvasGroup::EffectiveAlpha(const SceneObject& object) {
    float alpha = 1;
    // Clamped before multiplying: alphas 2 and 0.5 give 0.5, not 1.
    ForEachGroup(object, [&](const CanvasGroup& group) { alpha *= std::clamp(group.alpha, 0.0f, 1.0f); });
    return alpha;
}

bool CanvasGroup::IsInteractable(const SceneObject& object) {
    bool interactable = true;
    ForEachGroup(object,
                 [&](const CanvasGroup& group) { interactable = interactable && group.interactable; });
    return interactable;
}

bool CanvasGroup::BlocksRaycasts(const SceneObject& object) {
    bool blocks = true;
    ForEachGroup(object, [&](const CanvasGroup& group) { blocks = blocks && group.blocksRaycasts; });
    return blocks;
}

} // namespace engine
