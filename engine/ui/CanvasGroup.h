#pragma once

#include "engine/scene/Component.h"

namespace engine {

class SceneObject;

// Fades and locks a UI subtree as one. Groups nest: their alphas multiply, and a group that is
// not interactable, or lets pointers through, holds for everything below it; a group that
// ignores its parents cuts the chain there. A disabled group counts for nothing.
class CanvasGroup : public Component {
public:
    float alpha = 1; // read clamped to [0, 1]
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // What the groups on an object and its ancestors add up to; no group at all: 1, true, true.
    static float EffectiveAlpha(const SceneObject& object);
    static bool IsInteractable(const SceneObject& object);
    static bool BlocksRaycasts(const SceneObject& object);
};

} // namespace engine
