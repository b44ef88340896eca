#include "core/ui/UITextCountdown.h"

#include <string>

#include "core/utils/GameObjectExtensions.h"
#include "engine/ui/Text.h"

namespace TovixHavlora {

void UITextCountdown::OnEnable() {
    if (playOnAwake) {
        Launch();
    }
}

void UITextCountdown::Launch() {
    // One countdown at a time: two would both count the same number down.
    StopRoutine(countdown_);
    _index = startAt;
    countdown_ = StartRoutine(Countdown());
}

engine::Routine UITextCountdown::Countdown() {
    while (_index > 0) {
        TovixCore::GameObjectExtensions::DoWithComponent<engine::Text>(
            *this, [this](engine::Text& text) { text.text = std::to_string(_index); });
        co_await engine::WaitForSeconds(1);
        _index -= 1;
    }
    endEvent.Raise();
}

} // namespace TovixHavlora
