#pragma once

#include <array>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

// The rectangle a UI element occupies; its world position is the object's position.
class RectTransform : public Component {
public:
    RectTransform() = default;
    explicit RectTransform(Vector2 size) : sizeDelta(size) {}

    float Width() const { return sizeDelta.x; }
    float Height() const { return sizeDelta.y; }

    // The laid-out size: the size delta plus the share of the parent's rectangle that the
    // anchors span (nothing when they meet, or without a parent rectangle).
    Vector2 RectSize() const;
    // Bottom-left, top-left, top-right and bottom-right in world space: the rectangle around
    // the pivot, scaled by the object and its ancestors and turned by the object's z rotation.
    std::array<Vector3, 4> GetWorldCorners() const;

    Vector2 sizeDelta; // width, height
    // Where the element hangs in its parent's rectangle, as fractions of it ((0.5, 1) is the top
    // centre), and its offset from that point.
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition;
    // The point of the rectangle that sits at the object's position, as fractions of its size
    // from the bottom-left corner.
    Vector2 pivot{0.5f, 0.5f};
};

} // namespace engine
