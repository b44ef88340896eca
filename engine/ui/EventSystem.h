#pragma once

#include "engine/Forward.h"
#include "engine/math/Vector.h"
#include "engine/ui/EventTrigger.h"

namespace engine {

class InputField;

// Routes the primary pointer to the interface, once a frame (after the phone's messages, before
// Update), only in frames where it was pressed or released.
//
// A press hits the topmost element under it (see Raycast) and raises PointerDown on the nearest
// EventTrigger from that element up. A release raises PointerUp on the trigger the press reached;
// when the press and the release reach the same handler (the nearest object from the hit up
// with a Button, Toggle, InputField or EventTrigger), that is a click: its trigger's PointerClick
// entries run, its Button is clicked, its Toggle toggled and its InputField focused. A press that
// lands outside the focused field ends its editing. Buttons, Toggles and InputFields under a
// CanvasGroup that is not interactable do not react. An error escaping one reaction is reported
// naming it, and the others still run.
//
// Dragging: the nearest object from the element pressed up with an enabled ScrollRect, or an
// EventTrigger with a BeginDrag, Drag or EndDrag entry, is the press's drag handler; its trigger's
// entries run and its ScrollRect follows. Once the held pointer is more than DragThreshold pixels
// from where it went down, the drag begins (BeginDrag), follows each move (Drag) and ends with
// the release (EndDrag). A drag on another object than the click handler cancels the click; on the
// same one the click still comes, its data marked as dragging.
class EventSystem {
public:
    static constexpr float DragThreshold = 10;

    explicit EventSystem(Engine& engine) : engine_(engine) {}
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // Called by the engine each frame.
    void Process();

    // The field being edited: the one last focused, while it stays focused; null otherwise.
    InputField* FocusedField() const;
    // Told by a field as it is focused: the one edited before ends its editing.
    void FieldFocused(InputField& field);

    // The topmost element under `point` (screen pixels from the bottom-left), or null. Canvases
    // in ScreenPainter::CanvasRoots order, the last on top; inside one, later in painting order
    // (children after parents, later siblings after earlier) is on top. An element is hit when
    // it is active, its laid-out rectangle contains the point, it has an enabled Image, RawImage
    // or Text whose raycastTarget is on, and the CanvasGroups above it block raycasts.
    static SceneObject* Raycast(const Engine& engine, Vector2 point);
    // The element's rectangle on the screen as painted, in pixels from the bottom-left (the
    // bounds of its corners when turned); empty when it is not under a root canvas with a
    // RectTransform.
    static Rect ScreenRect(const SceneObject& object);
    // Whether the primary pointer lies on the element's screen rectangle (see ScreenRect),
    // whatever is painted over it; false for an inactive element.
    static bool IsPointerOver(const Engine& engine, const SceneObject& object);

    // The held pointer is dragging the press's drag handler.
    bool Dragging() const { return dragging_; }

private:
    void Press(Vector2 position);
    void Release(Vector2 position);
    void Drag(Vector2 position);
    PointerEventData Data(Vector2 position) const;
    void RaiseOn(const ObjectHandle& target, EventTriggerType type, const char* what,
                 const PointerEventData& data);
    void Click(SceneObject& handler, const PointerEventData& data);
    template <class Reaction>
    void Guarded(const char* what, const SceneObject& object, Reaction&& reaction);

    Engine& engine_;
    ObjectHandle pressedTrigger_;
    ObjectHandle pressedHandler_;
    ObjectHandle dragHandler_;
    Vector2 pressPosition_;
    Vector2 lastDragPosition_;
    bool dragging_ = false;
    ComponentHandle<InputField> focused_;
};

} // namespace engine
