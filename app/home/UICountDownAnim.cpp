/*
 * Registers its message handler on construction, so the animation event reaches OnAnimFinish,
 * which raises endEvent; the message's text is ignored.
 */
#include "app/home/UICountDownAnim.h"

#include <string>

namespace TovixApp {

UICountDownAnim::UICountDownAnim() {
    RegisterMessage(AnimationEventName, [this](const std::string&) { OnAnimFinish(); });
}

void UICountDownAnim::OnAnimFinish() {
    endEvent.Raise();
}

} // namespace TovixApp
