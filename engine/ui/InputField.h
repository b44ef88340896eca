#pragma once

#include <string>

#include "engine/Forward.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

class Text;

// A one-text entry field. Its text shows on textComponent, or, while it is empty, the
// placeholder shows instead. A tap on an interactable field focuses it (see EventSystem).
class InputField : public Component {
public:
    const std::string& Text() const { return text_; }
    // Cut to characterLimit code points (never inside one), then shown; listeners hear of a
    // change only.
    void SetText(std::string value);

    // Focuses the field, when it is interactable, active and enabled.
    void ActivateInputField();
    // Ends editing: when it was focused, it is not any more and onEndEdit hears the text.
    void DeactivateInputField();
    // Selecting a field focuses it.
    void Select() { ActivateInputField(); }

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    bool interactable = true;
    // The tint of selected text; forms compare it to tell a field left in an error look.
    Color selectionColor{0.66f, 0.81f, 1.0f, 0.75f};
    // At most this many code points; 0 (or less) for no limit.
    int characterLimit = 0;
    ComponentHandle<engine::Text> textComponent;
    ComponentHandle<engine::Text> placeholder;
    // Whether it is being edited; changed by ActivateInputField and DeactivateInputField.
    bool isFocused = false;

protected:
    void Start() override { Show(); }

private:
    void Show() const;

    std::string text_;
};

} // namespace engine
