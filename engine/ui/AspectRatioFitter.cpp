/*
 * Resizes an object's RectTransform to a width-to-height ratio, either from one of its own sides
 * or from the parent's rectangle. Apply works out the wanted size, then turns it into a sizeDelta
 * by taking off what the anchors already span of the parent.
 */
#include "engine/ui/AspectRatioFitter.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void AspectRatioFitter::Apply() {
    // The ratio is a divisor below, so zero, negative and non-finite values leave the rectangle
    // alone.
    if (aspectMode == AspectMode::None || !std::isfinite(aspectRatio) || aspectRatio <= 0) {
        return;
    }
    auto* rect = Object().GetComponent<RectTransform>();
    if (rect == nullptr) {
        return;
    }
    const SceneObject* parent = Object().Parent();
    const RectTransform* parentRect = parent == nullptr ? nullptr : parent->GetComponent<RectTransform>();
    const Vector2 parentSize = parentRect == nullptr ? Vector2{} : parentRect->RectSize();
    // The size delta that gives a laid-out size, given the anchors' share of the parent.
    const auto setSize = [&](Vector2 size) {
        rect->sizeDelta = {size.x - parentSize.x * (rect->anchorMax.x - rect->anchorMin.x),
                           size.y - parentSize.y * (rect->anchorMax.y - rect->anchorMin.y)};
    };
    const Vector2 current = rect->RectSize();
    switch (aspectMode) {
    case AspectMode::WidthControlsHeight:
        setSize({current.x, current.x / aspectRatio});
        return;
    case AspectMode::HeightControlsWidth:
        setSize({current.y * aspectRatio, current.y});
        return;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
        if (parentRect == nullptr || parentSize.x <= 0 || parentSize.y <= 0) {
            return;
        }
        // With a 200 by 100 parent and ratio 1, the parent is wider: fitting gives 100 by 100,
        // enveloping gives 200 by 200.
        const bool parentWider = parentSize.x / parentSize.y > aspectRatio;
        // Fitting inside a wider parent, or covering a narrower one, the heights agree.
        const bool byHeight = parentWider == (aspectMode == AspectMode::FitInParent);
        const Vector2 size = byHeight ? Vector2{parentSize.y * aspectRatio, parentSize.y}
                                      : Vector2{parentSize.x, parentSize.x / aspectRatio};
        // The anchors must be set before setSize, which reads them; stretched fully, the fitted
        // 100 by 100 becomes a sizeDelta of -100, 0.
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        rect->anchoredPosition = {};
        setSize(size);
        return;
    }
    case AspectMode::None:
        return;
    }
}

} // namespace engine
