/*
 * Places active children with a RectTransform into fixed-size cells in child order, then
 * optionally fits the object's own height to the rows used.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void GridLayoutGroup::Layout() {
    const int columns = std::max(constraintCount, 1);
    int index = 0;
    for (const auto& child : Object().Children()) {
        if (!child->ActiveSelf()) {
            continue;
        }
        auto* rect = child->GetComponent<RectTransform>();
        if (rect == nullptr) {
            continue;
        }
        const auto column = static_cast<float>(index % columns);
        const auto row = static_cast<float>(index / columns);
        rect->anchorMin = {0, 1};
        rect->anchorMax = {0, 1};
        rect->sizeDelta = cellSize;
        // With 3 columns, 100-unit cells and spacing 10, index 4 is column 1, row 1, at (160,
        // -160).
        rect->anchoredPosition = {column * (cellSize.x + spacing.x) + cellSize.x / 2,
                                  -(row * (cellSize.y + spacing.y) + cellSize.y / 2)};
        // Skipped children do not advance the index, so they leave no gap.
        ++index;
    }
    auto* own = Object().GetComponent<RectTransform>();
    if (fitHeight && own != nullptr) {
        // Rounds up: 7 children in 3 columns need 3 rows, 320 units high with the spacing above.
        const int rows = (index + columns - 1) / columns;
        const float height = rows > 0 ? static_cast<float>(rows) * (cellSize.y + spacing.y) - spacing.y : 0;
        // The size delta is what the anchors' share of the parent leaves.
        own->sizeDelta.y += height - own->RectSize().y;
    }
}

} // namespace engine
