/*
 * Works out a UI rectangle's size from its anchors and its parent's size, then places its corners
 * in the world from pivot, scale and rotation.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <numbers>

#include "engine/scene/SceneObject.h"

namespace engine {

Vector2 RectTransform::RectSize() const {
    const SceneObject* parent = Object().Parent();
    const RectTransform* parentRect = parent == nullptr ? nullptr : parent->GetComponent<RectTransform>();
    if (parentRect == nullptr) {
        return sizeDelta;
    }
    // Recursive, as the parent may itself stretch: a sizeDelta.x of -20 with anchors 0 to 1 in a
    // parent 200 wide gives 180.
    const Vector2 parentSize = parentRect->RectSize();
    return {sizeDelta.x + parentSize.x * (anchorMax.x - anchorMin.x),
            sizeDelta.y + parentSize.y * (anchorMax.y - anchorMin.y)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    Vector2 scale{1, 1};
    for (const SceneObject* o = &Object(); o != nullptr; o = o->Parent()) {
        scale.x *= o->localScale.x;
        scale.y *= o->localScale.y;
    }
    const Vector2 size = RectSize();
    // Measured from the pivot: size 100, pivot 0.5 and total scale 2 give left -100 and right 100.
    const float left = -pivot.x * size.x * scale.x;
    const float bottom = -pivot.y * size.y * scale.y;
    const float right = left + size.x * scale.x;
    const float top = bottom + size.y * scale.y;

    const float radians = Object().eulerAngles.z * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const Vector3 origin = Object().position;
    // Turns about the pivot, then moves to the object's position; at 90 degrees (x, y) becomes
    // (-y, x).
    const auto place = [&](float x, float y) {
        return Vector3{origin.x + x * c - y * s, origin.y + x * s + y * c, origin.z};
    };
    return {place(left, bottom), place(left, top), place(right, top), place(right, bottom)};
}

} // namespace engine
