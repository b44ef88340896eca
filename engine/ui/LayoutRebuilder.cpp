#include "engine/ui/LayoutRebuilder.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

namespace {
void LayOut(SceneObject& object) {
    if (!object.ActiveSelf()) {
        return;
    }
    const auto children = object.Children(); // a layout may not change the tree, but stay safe
    for (const auto& child : children) {
        LayOut(*child);
    }
    for (auto* group : object.GetComponents<VerticalLayoutGroup>()) {
        if (group->Enabled()) {
            group->Layout();
        }
    }
}
} // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(SceneObject& root) {
    if (root.ActiveInHierarchy()) {
        LayOut(root);
    }
}

} // namespace engine
