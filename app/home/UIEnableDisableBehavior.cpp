/*
 * Raises one event on each enable and another on each disable.
 */
#include "app/home/UIEnableDisableBehavior.h"

namespace TovixApp {

void UIEnableDisableBehavior::OnEnable() {
    OnEnableEvent.Raise();
}

void UIEnableDisableBehavior::OnDisable() {
    OnDisableEvent.Raise();
}

} // namespace TovixApp
