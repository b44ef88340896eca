/*
 * Pointer clicks and direct calls share one guarded path, so this code raises onClick only in
 * Click.
 */
#include "engine/ui/Button.h"

namespace engine {

bool Button::Click() {
    if (!interactable || !IsActiveAndEnabled()) {
        return false;
    }
    onClick.Raise();
    return true;
}

void Button::OnPointerClick(const PointerEventData& /*eventData*/) {
    Click();
}

} // namespace engine
