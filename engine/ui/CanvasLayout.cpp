/*
 * Turns anchors, pivots, rotation and scale into affine frames that map a rectangle to its target.
 * Locate climbs to the root canvas first, then composes on the way back down: RootOnScreen once,
 * then one ChildFrame per level. SetParentKeepingPlace compares two such results, one from each
 * side of the move. Nothing is cached here, so each call reads the transforms and screen as they
 * are.
 */
#include "engine/ui/CanvasLayout.h"

#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool CanvasLayout::Frame::Invertible() const {
    return std::abs(a * e - b * d) > 1e-12f;
}

CanvasLayout::Frame CanvasLayout::Frame::Inverse() const {
    // Divides by the determinant, so Invertible must hold before this is called.
    const float det = a * e - b * d;
    const float ia = e / det, ib = -b / det, id = -d / det, ie = a / det;
    // The inverse shift is the old shift sent through the inverted 2x2 part and negated: scale 2
    // with shift 10 becomes scale 0.5 with shift -5.
    return {ia, ib, -(ia * c + ib * f), id, ie, -(id * c + ie * f)};
}

float CanvasLayout::Frame::Scale() const {
    return std::sqrt(std::abs(a * e - b * d));
}

CanvasLayout::Frame CanvasLayout::ChildFrame(const Frame& parent, Vector2 parentSize,
                                             const SceneObject& child, const RectTransform& rect) {
    const Vector2 size = rect.RectSize();
    // The anchored position moves the pivot from the point the pivot picks between the anchors.
    const Vector2 reference{
        parentSize.x * (rect.anchorMin.x + (rect.anchorMax.x - rect.anchorMin.x) * rect.pivot.x),
        parentSize.y * (rect.anchorMin.y + (rect.anchorMax.y - rect.anchorMin.y) * rect.pivot.y)};
    // With anchors 0 and 1, pivot 0.5, a parent 200 wide and an anchored x of 10, the reference is
    // 100 and the pivot lands at 110.
    const Vector2 pivotAt{reference.x + rect.anchoredPosition.x, reference.y + rect.anchoredPosition.y};
    const float radians = child.eulerAngles.z * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const Frame turn{c * child.localScale.x, -s * child.localScale.y, 0,
                     s * child.localScale.x, c * child.localScale.y,  0};
    // Applied right to left: the pivot goes to the origin, the rectangle is scaled and turned
    // about it, then the pivot moves to its place in the parent. Another order would turn it about
    // its corner.
    return parent * Frame::Translate(pivotAt) * turn *
           Frame::Translate({-rect.pivot.x * size.x, -rect.pivot.y * size.y});
}

CanvasLayout::Frame CanvasLayout::RootOnScreen(Vector2 canvasSize, Vector2 screenSize) {
    if (canvasSize.x <= 0 || canvasSize.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) {
        return {};
    }
    return Frame::Scaling({screenSize.x / canvasSize.x, screenSize.y / canvasSize.y});
}

std::optional<Vector2> CanvasLayout::BoundScreenSize(const Engine& engine) {
    const auto screen = engine.Services().TryResolve<Screen>();
    if (!screen) {
        return std::nullopt;
    }
    return Vector2{static_cast<float>(screen->Width()), static_cast<float>(screen->Height())};
}

std::optional<CanvasLayout::Placement> CanvasLayout::Locate(const SceneObject& object) {
    if (!object.ActiveInHierarchy()) {
        return std::nullopt;
    }
    const auto* rect = object.GetComponent<RectTransform>();
    if (rect == nullptr) {
        return std::nullopt;
    }
    const SceneObject* parent = object.Parent();
    if (parent == nullptr) {
        const auto* canvas = object.GetComponent<Canvas>();
        if (canvas == nullptr || !canvas->Enabled()) {
            return std::nullopt;
        }
        const Vector2 size = rect->RectSize();
        const Vector2 screen = BoundScreenSize(object.GetEngine()).value_or(size);
        return Placement{&object, RootOnScreen(size, screen), size};
    }
    auto above = Locate(*parent);
    if (!above) {
        return std::nullopt;
    }
    return Placement{above->root, ChildFrame(above->frame, above->size, object, *rect), rect->RectSize()};
}

void CanvasLayout::SetParentKeepingPlace(SceneObject& object, SceneObject& parent) {
    // Must be read before SetParent, because Locate follows the current parent.
    const auto before = Locate(object);
    object.SetParent(parent);
    auto* rect = object.GetComponent<RectTransform>();
    const auto after = Locate(object);
    const auto above = Locate(parent);
    if (rect == nullptr || !before || !after || !above || !above->frame.Invertible()) {
        return;
    }
    // anchoredPosition is in the parent's units, so both screen corners are taken back into its
    // frame. With a parent at scale 2, a corner shifted from 100 to 140 reads 50 and 70, and the
    // position changes by -20.
    const Frame back = above->frame.Inverse();
    const Vector2 wanted = back.Apply(before->frame.Apply({0, 0}));
    const Vector2 now = back.Apply(after->frame.Apply({0, 0}));
    rect->anchoredPosition.x += wanted.x - now.x;
    rect->anchoredPosition.y += wanted.y - now.y;
}

} // namespace engine
