#pragma once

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

    Vector2 sizeDelta; // width, height
    // Where the element hangs in its parent's rectangle, as fractions of it ((0.5, 1) is the top
    // centre), and its offset from that point.
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition;
};

} // namespace engine
