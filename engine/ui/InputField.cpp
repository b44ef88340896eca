/*
 * Keeps the text of an entry field, the components that display it and the listeners in step. A
 * new text is cut, stored and shown before its listeners run, so they find the display up to date.
 * The focus flag is flipped before anyone is told, so a nested call to the same method returns at
 * once.
 */
#include "engine/ui/InputField.h"

#include <cstddef>
#include <utility>

#include "engine/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// The bytes of the first `limit` code points.
std::size_t PrefixOf(const std::string& s, int limit) {
    int seen = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Continuation bytes (10xxxxxx) are not counted: for a two-byte character followed by "a",
        // limit 1 gives 2.
        if ((static_cast<unsigned char>(s[i]) & 0xC0U) != 0x80U) {
            if (seen == limit) {
                return i;
            }
            ++seen;
        }
    }
    return s.size();
}

} // namespace

void InputField::SetText(std::string value) {
    if (characterLimit > 0) {
        value.resize(PrefixOf(value, characterLimit));
    }
    // Compared after the cut, so characters added past a full limit raise nothing.
    const bool changed = value != text_;
    text_ = std::move(value);
    Show();
    if (changed) {
        // A listener may set the text again: the others still hear this one.
        const std::string now = text_;
        onValueChanged.Raise(now);
    }
}

void InputField::Show() const {
    if (auto shown = textComponent.lock()) {
        shown->text = text_;
    }
    if (auto hint = placeholder.lock()) {
        hint->SetEnabled(text_.empty());
    }
}

void InputField::ActivateInputField() {
    if (!interactable || !IsActiveAndEnabled() || isFocused) {
        return;
    }
    isFocused = true;
    GetEngine().GetEventSystem().FieldFocused(*this);
}

void InputField::DeactivateInputField() {
    if (!isFocused) {
        return;
    }
    isFocused = false;
    const std::string edited = text_;
    onEndEdit.Raise(edited);
}

} // namespace engine
