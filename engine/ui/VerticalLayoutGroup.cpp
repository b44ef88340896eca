/*
 * Walks the active children with a cursor, y, that marks the top edge of the next one, and
 * overwrites their anchors and positions on every pass.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutElement.h"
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
        // A child never gets less room than its layout element's minimum height.
        float room = rect->Height();
        if (const auto* element = child->GetComponent<LayoutElement>()) {
            room = std::max(room, element->minHeight);
        }
        // With paddingTop 10, spacing 5 and two rooms of 40, the children land at -30 and -75.
        rect->anchoredPosition = {0, y - room / 2};
        y -= room + spacing;
    }
}

} // namespace engine
