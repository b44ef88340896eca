#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void VerticalLayoutGroup::Layout() {
    float y = -paddingTop;
    for (const auto& child : Object().Children()) {
        if (!child->ActiveSelf()) {
            continue;
        }
        auto* rect = child->GetComponent<RectTransform>();
        if (rect == nullptr) {
            continue;
        }
        rect->anchorMin = {0.5f, 1};
        rect->anchorMax = {0.5f, 1};
        rect->anchoredPosition = {0, y - rect->Height() / 2};
        y -= rect->Height() + spacing;
    }
}

} // namespace engine
