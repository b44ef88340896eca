/*
 * Raises OnMovieEnd when the animation event arrives or when code calls OnMovieAnimationEnd
 * directly.
 */
#include "core/ui/UIOnMovieEnd.h"

#include <string>

namespace TovixHavlora {

UIOnMovieEnd::UIOnMovieEnd() {
    RegisterMessage(AnimationEventName, [this](const std::string&) { OnMovieAnimationEnd(); });
}

void UIOnMovieEnd::OnMovieAnimationEnd() {
    OnMovieEnd.Raise();
}

} // namespace TovixHavlora
