#pragma once

#include "engine/Forward.h"
#include "engine/math/Vector.h"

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
class EventSystem {
public:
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

private:
    void Press(Vector2 position);
    void Release(Vector2 position);
    void Click(SceneObject& handler, Vector2 position);
    template <class Reaction>
    void Guarded(const char* what, const SceneObject& object, Reaction&& reaction);

    Engine& engine_;
    ObjectHandle pressedTrigger_;
    ObjectHandle pressedHandler_;
    ComponentHandle<InputField> focused_;
};

} // namespace engine
