/*
 * Registers its message handler on construction, so the named animation event raises
 * OnAnimationEnd for its listeners.
 */
#include "app/home/UIOnAnimationEnd.h"

#include <string>

namespace TovixApp {

UIOnAnimationEnd::UIOnAnimationEnd() {
    RegisterMessage(AnimationEventName, [this](const std::string&) { LaunchOnAnimationEnd(); });
}

void UIOnAnimationEnd::LaunchOnAnimationEnd() {
    OnAnimationEnd.Raise();
}

} // namespace TovixApp
