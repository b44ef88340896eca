/*
 * Moves a content rectangle behind a view and keeps the normalized positions in step with it.
 * Measure takes the content's box in the view's space, where the view spans 0 to its size on each
 * axis; the other methods work out a shift from that box, apply it with Shift and publish the
 * outcome. Drags do this as the pointer moves, and Settle does it at each late frame while
 * enabled. published_ holds the last position announced, so a public field that differs from it
 * was written from code.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Sizes this close are equal: a content laid out to the view's size does not scroll.
constexpr float SizeTolerance = 0.001f;

// Member pointers let one loop serve both axes; index 0 is x and 1 is y, the order the `enabled`
// arrays follow too.
constexpr float Vector2::*Axes[] = {&Vector2::x, &Vector2::y};

} // namespace

bool ScrollRect::Extent::Scrolls(int axis) const {
    float Vector2::*part = Axes[axis];
    return max.*part - min.*part > view.*part + SizeTolerance;
}

std::optional<ScrollRect::Extent> ScrollRect::Measure() const {
    auto rect = content.lock();
    if (!rect || rect->IsDestroyed()) {
        return std::nullopt;
    }
    const SceneObject* parent = rect->Object().Parent();
    const auto* viewRect = parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
    if (viewRect == nullptr) {
        return std::nullopt;
    }
    Extent extent;
    // A borrowed pointer: an Extent is meant for use within the current call, not for keeping.
    extent.content = rect.get();
    extent.view = viewRect->RectSize();
    const Vector2 size = rect->RectSize();
    const CanvasLayout::Frame frame = CanvasLayout::ChildFrame({}, extent.view, rect->Object(), *rect);
    const Vector2 corners[4] = {frame.Apply({0, 0}), frame.Apply({0, size.y}), frame.Apply({size.x, size.y}),
                                frame.Apply({size.x, 0})};
    // The box is taken over all four corners, so it does not depend on which of them the frame
    // puts lowest or leftmost.
    extent.min = extent.max = corners[0];
    for (const Vector2& corner : corners) {
        extent.min = {std::min(extent.min.x, corner.x), std::min(extent.min.y, corner.y)};
        extent.max = {std::max(extent.max.x, corner.x), std::max(extent.max.y, corner.y)};
    }
    return extent;
}

void ScrollRect::Shift(Extent& extent, Vector2 shift) {
    extent.content->anchoredPosition.x += shift.x;
    extent.content->anchoredPosition.y += shift.y;
    // The box moves along with the content, so a second shift can be worked out without measuring
    // again.
    extent.min = {extent.min.x + shift.x, extent.min.y + shift.y};
    extent.max = {extent.max.x + shift.x, extent.max.y + shift.y};
}

Vector2 ScrollRect::BackInside(const Extent& extent, bool rest) const {
    Vector2 shift;
    const bool enabled[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        float Vector2::*part = Axes[axis];
        if (!enabled[axis]) {
            continue;
        }
        const float min = extent.min.*part;
        const float max = extent.max.*part;
        const float view = extent.view.*part;
        if (extent.Scrolls(axis)) {
            // At most one side can have a gap, as the content is larger than the view here. With a
            // view of 100, a content from -250 to 50 shifts by 50, and one from 20 to 320 by -20.
            shift.*part = min > 0 ? -min : max < view ? view - max : 0;
        } else if (rest) {
            // Pivot 0 rests at the low edge, 1 at the high one: content 60 in a view of 100 with
            // pivot 1 gets its min at 40 and its max at 100.
            shift.*part = (view - (max - min)) * (extent.content->pivot.*part) - min;
        }
    }
    return shift;
}

void ScrollRect::Follow(const Extent& extent) {
    // Axes that do not scroll keep the last published value.
    Vector2 position = published_;
    for (int axis = 0; axis < 2; ++axis) {
        float Vector2::*part = Axes[axis];
        if (extent.Scrolls(axis)) {
            const float range = extent.max.*part - extent.min.*part - extent.view.*part;
            // Scrolls holds here, so range is above zero. A content of 300 in a view of 100 has
            // range 200, and min -50 gives 0.25.
            position.*part = std::clamp(-(extent.min.*part) / range, 0.0f, 1.0f);
        }
    }
    Publish(position);
}

void ScrollRect::Publish(Vector2 position) {
    // Written even when nothing changed, so a field set to 1.5 from code goes back to the clamped
    // 1.
    horizontalNormalizedPosition = position.x;
    verticalNormalizedPosition = position.y;
    if (position.x == published_.x && position.y == published_.y) {
        return;
    }
    // Stored before raising, so a listener that sets this same position again does not raise the
    // event anew.
    published_ = position;
    onValueChanged.Raise(position);
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    for (float Vector2::*part : Axes) {
        position.*part =
            std::isfinite(position.*part) ? std::clamp(position.*part, 0.0f, 1.0f) : published_.*part;
    }
    if (auto extent = Measure()) {
        Vector2 shift;
        for (int axis = 0; axis < 2; ++axis) {
            float Vector2::*part = Axes[axis];
            if (extent->Scrolls(axis)) {
                const float range = extent->max.*part - extent->min.*part - extent->view.*part;
                // The inverse of Follow: position 0.25 with range 200 wants min at -50, and the
                // shift is what is missing from the current min.
                shift.*part = -(position.*part) * range - extent->min.*part;
            }
        }
        Shift(*extent, shift);
    }
    Publish(position);
}

void ScrollRect::Settle() {
    if (horizontalNormalizedPosition != published_.x || verticalNormalizedPosition != published_.y) {
        // Written from code since the last frame.
        SetNormalizedPosition(NormalizedPosition());
        // Resting and holding inside the view wait for the next late frame.
        return;
    }
    if (auto extent = Measure()) {
        Shift(*extent, BackInside(*extent, true));
        Follow(*extent);
    }
}

void ScrollRect::OnEnable() {
    lateFrame_ = ConnectLateFrame("scroll", [this](const Time&) { Settle(); });
}

void ScrollRect::OnDisable() {
    lateFrame_.Reset();
    // Otherwise a drag begun before disabling would carry on once the component is enabled again.
    dragging_ = false;
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {
    auto rect = content.lock();
    if (!IsActiveAndEnabled() || !rect) {
        return;
    }
    dragging_ = true;
    dragStart_ = rect->anchoredPosition;
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    if (!dragging_ || !IsActiveAndEnabled()) {
        return;
    }
    auto extent = Measure();
    // A measured extent also guarantees that the content has a parent, which the dereference below
    // relies on.
    if (!extent) {
        return;
    }
    // The pointer's move in the view's units, from where it went down.
    const auto placement = CanvasLayout::Locate(*extent->content->Object().Parent());
    if (!placement || !placement->frame.Invertible()) {
        return;
    }
    const CanvasLayout::Frame toView = placement->frame.Inverse();
    const Vector2 from = toView.Apply(data.pressPosition);
    const Vector2 to = toView.Apply(data.position);
    Vector2 shift;
    const bool enabled[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        float Vector2::*part = Axes[axis];
        if (enabled[axis] && extent->Scrolls(axis)) {
            // Taken from the drag's start rather than the last event, so held-back movement does
            // not build up: start 0, pointer moved 30, content now at 10 gives a shift of 20.
            shift.*part =
                dragStart_.*part + (to.*part - from.*part) - extent->content->anchoredPosition.*part;
        }
    }
    Shift(*extent, shift);
    // Worked out from the box the first shift has already moved. Content smaller than the view is
    // left for Settle to rest.
    Shift(*extent, BackInside(*extent, false));
    Follow(*extent);
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
}

} // namespace engine
