#pragma once

#include <optional>

#include "engine/Forward.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

struct PointerEventData;

// A scrolling view of a content area. The view is the rectangle of the content's parent (this
// object, or a viewport under it). Vertical position 1 is the top, 0 the bottom; horizontal
// position 0 is the left end, 1 the right. Along an axis where the content is no larger than the
// view, the position stays as it is.
//
// A finger dragging over the view (see EventSystem) moves the content along the enabled axes by
// the pointer's movement, held where the content still covers the view. Once a frame, at the
// late frame, the content is kept there too (so a content that shrank comes back), a content no
// larger than the view rests on the side its pivot picks, and the positions follow the content.
// A disabled ScrollRect neither follows drags nor settles.
class ScrollRect : public Component {
public:
    bool horizontal = true;
    bool vertical = true;
    // Written from code, the content follows at the next late frame; SetNormalizedPosition
    // moves it at once.
    float verticalNormalizedPosition = 1;
    float horizontalNormalizedPosition = 0;
    // The scrolled area; none until the scene sets it.
    ComponentHandle<RectTransform> content;
    // The (horizontal, vertical) position, raised each time it changes: by a drag, from code, or
    // as the content settles.
    Event<Vector2> onValueChanged;

    Vector2 NormalizedPosition() const { return {horizontalNormalizedPosition, verticalNormalizedPosition}; }
    // Moves the content to that position, each part held within 0 and 1 (a part that is not a
    // number keeps the current one), whether or not the axis is enabled.
    void SetNormalizedPosition(Vector2 position);

    // Told by the EventSystem while this view is the press's drag handler.
    void OnBeginDrag(const PointerEventData& data);
    void OnDrag(const PointerEventData& data);
    void OnEndDrag(const PointerEventData& data);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The content's rectangle in its parent's space, with the view's size.
    struct Extent {
        RectTransform* content = nullptr;
        Vector2 min;
        Vector2 max;
        Vector2 view;
        bool Scrolls(int axis) const;
    };
    std::optional<Extent> Measure() const;
    void Settle();
    // The content moved by `shift` in its parent's space.
    static void Shift(Extent& extent, Vector2 shift);
    // The part of `extent` past the view's edges on an axis that scrolls, and, when `rest`, the
    // way to the pivot's side on one that does not: what moves it back.
    Vector2 BackInside(const Extent& extent, bool rest) const;
    // The positions read from the content along the axes that scroll; raised when they changed.
    void Follow(const Extent& extent);
    void Publish(Vector2 position);

    Subscription lateFrame_;
    Vector2 published_{0, 1};
    bool dragging_ = false;
    Vector2 dragStart_;
};

} // namespace engine
