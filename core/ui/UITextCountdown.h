#pragma once

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace TovixHavlora {

// Counts down on the object's text, one number a second of game time, then raises endEvent:
// with startAt 3 it shows 3, 2 and 1 and raises the event 3 s after the start; startAt 0 or less
// raises it at once and shows nothing. Starting again while it runs starts it over.
class UITextCountdown : public engine::Component {
public:
    UITextCountdown() = default;
    UITextCountdown(int start, bool startWhenEnabled) : startAt(start), playOnAwake(startWhenEnabled) {}

    void Launch();

    int startAt = 0;
    engine::Event<> endEvent;
    // Starts each time it is enabled.
    bool playOnAwake = false;
    int _index = 0; // the number on show

protected:
    void OnEnable() override;

private:
    engine::Routine Countdown();

    engine::RoutineId countdown_ = 0; // 0: none started
};

} // namespace TovixHavlora
