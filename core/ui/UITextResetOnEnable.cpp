/*
 * Saves the object's text in Awake and writes it back in OnEnable, so Awake has to run first:
 * until then baseText_ is empty and would blank the text.
 */
#include "core/ui/UITextResetOnEnable.h"

#include "core/utils/GameObjectExtensions.h"
#include "engine/ui/Text.h"

namespace TovixHavlora {

void UITextResetOnEnable::Awake() {
    TovixCore::GameObjectExtensions::DoWithComponent<engine::Text>(
        *this, [this](engine::Text& text) { baseText_ = text.text; });
}

void UITextResetOnEnable::OnEnable() {
    TovixCore::GameObjectExtensions::DoWithComponent<engine::Text>(
        *this, [this](engine::Text& text) { text.text = baseText_; });
}

} // namespace TovixHavlora
