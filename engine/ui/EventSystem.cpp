/*
 * Turns the frame's mouse input into presses, drags, releases and clicks on interface elements.
 * Process calls Press, Drag and Release; Press raycasts once and remembers, as weak handles, which
 * objects take the pointer events, the click and the drag, and the later steps work from those
 * handles. Callbacks run in between and may destroy objects, so handles are locked again before
 * further use. Reactions go through Guarded, which turns an escaping error into a report.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/core/ErrorBoundary.h"
#include "engine/render/ScreenPainter.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {

template <class T>
bool HasEnabled(const SceneObject& object) {
    const T* found = object.GetComponent<T>();
    return found != nullptr && found->Enabled();
}

// One enabled graphic with raycastTarget on is enough, whatever the object's other graphics say.
bool IsRaycastTarget(const SceneObject& object) {
    const auto* image = object.GetComponent<Image>();
    const auto* raw = object.GetComponent<RawImage>();
    const auto* text = object.GetComponent<Text>();
    return (image != nullptr && image->Enabled() && image->raycastTarget) ||
           (raw != nullptr && raw->Enabled() && raw->raycastTarget) ||
           (text != nullptr && text->Enabled() && text->raycastTarget);
}

// Brings the point into the element's own space, so turned and scaled elements are tested exactly.
// The far edges are left out: with a width of 100, local x 0 hits and 100 misses, so two elements
// sharing an edge do not both claim it. The frame must be invertible before Inverse is used.
bool Inside(const CanvasLayout::Frame& frame, Vector2 size, Vector2 point) {
    if (size.x <= 0 || size.y <= 0 || !frame.Invertible()) {
        return false;
    }
    const Vector2 local = frame.Inverse().Apply(point);
    return local.x >= 0 && local.y >= 0 && local.x < size.x && local.y < size.y;
}

// The nearest object from `object` up that passes `test`.
template <class Test>
SceneObject* Nearest(SceneObject* object, Test&& test) {
    for (SceneObject* o = object; o != nullptr; o = o->Parent()) {
        if (test(*o)) {
            return o;
        }
    }
    return nullptr;
}

// May answer an object above the one ClickHandlerOf finds: for a Button inside a panel that has
// the trigger, the panel gets PointerDown and PointerUp while the Button takes the click.
SceneObject* TriggerOf(SceneObject* hit) {
    return Nearest(hit, [](const SceneObject& o) { return HasEnabled<EventTrigger>(o); });
}

// The object that takes a click for the element hit.
SceneObject* ClickHandlerOf(SceneObject* hit) {
    return Nearest(hit, [](const SceneObject& o) {
        return HasEnabled<Button>(o) || HasEnabled<Toggle>(o) || HasEnabled<InputField>(o) ||
               HasEnabled<EventTrigger>(o);
    });
}

// A trigger counts only when it has a drag entry. One with just PointerClick entries is passed
// over, so a drag starting on it reaches a scroll view further up.
bool HandlesDrag(const SceneObject& object) {
    if (HasEnabled<ScrollRect>(object)) {
        return true;
    }
    const auto* trigger = object.GetComponent<EventTrigger>();
    if (trigger == nullptr || !trigger->Enabled()) {
        return false;
    }
    return std::any_of(trigger->triggers.begin(), trigger->triggers.end(), [](const auto& entry) {
        return entry->eventID == EventTriggerType::BeginDrag || entry->eventID == EventTriggerType::Drag ||
               entry->eventID == EventTriggerType::EndDrag;
    });
}

// A destroyed object counts as gone even while something still holds it. The raw pointer returned
// does not keep the object alive, so callers lock again after running callbacks.
SceneObject* Lock(const ObjectHandle& handle) {
    auto object = handle.lock();
    return object && !object->IsDestroyed() ? object.get() : nullptr;
}

} // namespace

SceneObject* EventSystem::Raycast(const Engine& engine, Vector2 point) {
    const SceneObject* top = nullptr;
    const std::optional<Vector2> screen = CanvasLayout::BoundScreenSize(engine);
    for (const SceneObject* root : ScreenPainter::CanvasRoots(engine)) {
        const auto* rect = root->GetComponent<RectTransform>();
        if (rect == nullptr) {
            continue;
        }
        const Vector2 size = rect->RectSize();
        // Without a bound screen size, the canvas is laid out at its own size.
        CanvasLayout::ForEach(
            *root, CanvasLayout::RootOnScreen(size, screen.value_or(size)), size,
            [&](const SceneObject& object, const CanvasLayout::Frame& frame, Vector2 extent) {
                if (IsRaycastTarget(object) && Inside(frame, extent, point) &&
                    CanvasGroup::BlocksRaycasts(object)) {
                    // Later hits overwrite earlier ones, so the last match in painting order is
                    // what remains, across canvases as well.
                    top = &object;
                }
            });
    }
    // The scene tree hands out its objects mutable; the walk only looked.
    return const_cast<SceneObject*>(top);
}

Rect EventSystem::ScreenRect(const SceneObject& object) {
    const auto placement = CanvasLayout::Locate(object);
    if (!placement) {
        return {};
    }
    const CanvasLayout::Frame& frame = placement->frame;
    const Vector2 size = placement->size;
    const Vector2 corners[4] = {frame.Apply({0, 0}), frame.Apply({0, size.y}), frame.Apply({size.x, size.y}),
                                frame.Apply({size.x, 0})};
    // A turned element has no fixed lowest or leftmost corner, so the bounds are taken over all
    // four.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vector2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect{minX, minY, maxX - minX, maxY - minY};
}

bool EventSystem::IsPointerOver(const Engine& engine, const SceneObject& object) {
    if (!object.ActiveInHierarchy()) {
        return false;
    }
    // This tests the bounding box, unlike Raycast: for a square turned 45 degrees the box has
    // twice the element's area, and its empty corners count as over. An element that cannot be
    // located has an empty rectangle and gives false.
    const Rect rect = ScreenRect(object);
    const Vector2 p = engine.GetInput().MousePosition();
    return rect.width > 0 && rect.height > 0 && p.x >= rect.x && p.y >= rect.y && p.x < rect.x + rect.width &&
           p.y < rect.y + rect.height;
}

InputField* EventSystem::FocusedField() const {
    auto field = focused_.lock();
    return field && field->isFocused && !field->IsDestroyed() ? field.get() : nullptr;
}

void EventSystem::FieldFocused(InputField& field) {
    InputField* before = FocusedField();
    // The new field is recorded before the old one is deactivated, so FocusedField no longer
    // answers the old field while its editing ends. Focusing the same field again deactivates
    // nothing.
    focused_ = field.WeakFromThis<InputField>();
    if (before != nullptr && before != &field) {
        before->DeactivateInputField();
    }
}

void EventSystem::Process() {
    const Input& input = engine_.GetInput();
    const bool down = input.GetMouseButtonDown(0);
    const bool up = input.GetMouseButtonUp(0);
    if (down && up && input.GetMouseButton(0)) {
        // Released, then pressed again: the release ends the earlier press.
        Release(input.PointerReleasePosition());
        Press(input.PointerPressPosition());
    } else {
        // A press and release within one frame with the button now up is a quick tap, so the press
        // is handled first.
        if (down) {
            Press(input.PointerPressPosition());
        }
        if (up) {
            Release(input.PointerReleasePosition());
        }
    }
    // The press frame is skipped, since Press has just set the drag's starting position.
    if (input.GetMouseButton(0) && !down) {
        Drag(input.MousePosition());
    }
}

template <class Reaction>
void EventSystem::Guarded(const char* what, const SceneObject& object, Reaction&& reaction) {
    // The object's name is read after the reaction has run, so the reference must outlast it.
    if (auto error = RunInsideBoundary(std::forward<Reaction>(reaction))) {
        engine_.Report(Severity::Error, std::string(what) + " on '" + object.Name() + "' failed: " + *error);
    }
}

PointerEventData EventSystem::Data(Vector2 position) const {
    return PointerEventData{.position = position, .pressPosition = pressPosition_, .dragging = dragging_};
}

void EventSystem::RaiseOn(const ObjectHandle& target, EventTriggerType type, const char* what,
                          const PointerEventData& data) {
    // The trigger's entries run first and the scroll view second, each in its own boundary, so an
    // error in the entries does not stop the scrolling.
    if (SceneObject* object = Lock(target)) {
        Guarded(what, *object, [object, type, &data] {
            if (auto* events = object->GetComponent<EventTrigger>()) {
                events->Raise(type, data);
            }
        });
    }
    // A scroll view follows the drags it handles; a trigger's callback may have removed it.
    SceneObject* object = Lock(target);
    auto* scroll = object != nullptr ? object->GetComponent<ScrollRect>() : nullptr;
    if (scroll == nullptr) {
        return;
    }
    if (type == EventTriggerType::BeginDrag) {
        Guarded(what, *object, [scroll, &data] { scroll->OnBeginDrag(data); });
    } else if (type == EventTriggerType::Drag) {
        Guarded(what, *object, [scroll, &data] { scroll->OnDrag(data); });
    } else if (type == EventTriggerType::EndDrag) {
        Guarded(what, *object, [scroll, &data] { scroll->OnEndDrag(data); });
    }
}

// With nothing under the pointer all three handles become empty, which also drops whatever an
// earlier press left behind, and any editing ends. The handles are stored before any callback
// runs, and the edit ends before PointerDown is raised.
void EventSystem::Press(Vector2 position) {
    SceneObject* hit = Raycast(engine_, position);
    SceneObject* trigger = TriggerOf(hit);
    SceneObject* handler = ClickHandlerOf(hit);
    SceneObject* drag = Nearest(hit, HandlesDrag);
    pressedTrigger_ = trigger != nullptr ? trigger->Handle() : ObjectHandle{};
    pressedHandler_ = handler != nullptr ? handler->Handle() : ObjectHandle{};
    dragHandler_ = drag != nullptr ? drag->Handle() : ObjectHandle{};
    pressPosition_ = lastDragPosition_ = position;
    dragging_ = false;
    // A press anywhere but on the field being edited ends its editing.
    if (InputField* field = FocusedField(); field != nullptr && handler != &field->Object()) {
        Guarded("ending the edit", field->Object(), [field] { field->DeactivateInputField(); });
    }
    RaiseOn(pressedTrigger_, EventTriggerType::PointerDown, "pointer down", Data(position));
}

void EventSystem::Drag(Vector2 position) {
    SceneObject* handler = Lock(dragHandler_);
    if (handler == nullptr) {
        return;
    }
    if (!dragging_) {
        const Vector2 moved{position.x - pressPosition_.x, position.y - pressPosition_.y};
        // Squared lengths avoid a square root. A move of (6, 8) gives 100, which is not past the
        // threshold; (8, 7) gives 113 and begins the drag.
        if (moved.x * moved.x + moved.y * moved.y <= DragThreshold * DragThreshold) {
            return;
        }
        // Set before Data is built, so the BeginDrag data already says dragging.
        dragging_ = true;
        // Dragging a scroll view by a Button inside it must not click the Button. Only the click
        // is dropped; pressedTrigger_ stays, so PointerUp is still raised.
        if (Lock(pressedHandler_) != handler) {
            pressedHandler_ = {};
        }
        RaiseOn(dragHandler_, EventTriggerType::BeginDrag, "begin drag", Data(position));
    }
    // When the drag begins, lastDragPosition_ is still the press position, so the first Drag
    // follows BeginDrag in the same frame. A pointer held still raises nothing more.
    if (position.x != lastDragPosition_.x || position.y != lastDragPosition_.y) {
        lastDragPosition_ = position;
        RaiseOn(dragHandler_, EventTriggerType::Drag, "drag", Data(position));
    }
}

void EventSystem::Release(Vector2 position) {
    // Taken before dragging_ is reset, so PointerUp, EndDrag and the click all tell whether this
    // press became a drag.
    const PointerEventData data = Data(position);
    RaiseOn(pressedTrigger_, EventTriggerType::PointerUp, "pointer up", data);
    if (dragging_) {
        RaiseOn(dragHandler_, EventTriggerType::EndDrag, "end drag", data);
    }
    // Locked after the callbacks above, so a handler they destroyed gets no click. The press state
    // is cleared before Click, whose callbacks therefore find no drag in progress.
    SceneObject* pressed = Lock(pressedHandler_);
    pressedTrigger_ = {};
    pressedHandler_ = {};
    dragHandler_ = {};
    dragging_ = false;
    // The null test matters: releasing over empty space also gives a null handler, which would
    // otherwise equal an empty pressed one.
    if (pressed != nullptr && ClickHandlerOf(Raycast(engine_, position)) == pressed) {
        Click(*pressed, data);
    }
}

void EventSystem::Click(SceneObject& handler, const PointerEventData& data) {
    // Each reaction may destroy the handler, so this handle is locked again before the next
    // component is looked up.
    const ObjectHandle keep = handler.Handle();
    if (auto* trigger = handler.GetComponent<EventTrigger>(); trigger != nullptr && trigger->Enabled()) {
        Guarded("pointer click", handler,
                [trigger, &data] { trigger->Raise(EventTriggerType::PointerClick, data); });
    }
    // The controls react only where their groups let them.
    if (Lock(keep) == nullptr || !CanvasGroup::IsInteractable(handler)) {
        return;
    }
    if (auto* button = handler.GetComponent<Button>(); button != nullptr && button->Enabled()) {
        Guarded("click", handler, [button, &data] { button->OnPointerClick(data); });
    }
    if (Lock(keep) == nullptr) {
        return;
    }
    if (auto* toggle = handler.GetComponent<Toggle>();
        toggle != nullptr && toggle->Enabled() && toggle->interactable && toggle->IsActiveAndEnabled()) {
        Guarded("toggle", handler, [toggle] { toggle->SetIsOn(!toggle->isOn); });
    }
    if (Lock(keep) == nullptr) {
        return;
    }
    if (auto* field = handler.GetComponent<InputField>(); field != nullptr && field->Enabled()) {
        Guarded("focus", handler, [field] { field->ActivateInputField(); });
    }
}

} // namespace engine
