#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace Havlora {

// Base of the first game's tutorial steps: the tutorial sequence moves on when a step is done.
class TovixTutorialObject : public engine::Component {
public:
    engine::Sink<> OnTutorialDone() { return engine::Sink<>(onTutorialDone_); }
    // Raises OnTutorialDone; nothing when nobody listens.
    void TutorialDone() { onTutorialDone_.Raise(); }

private:
    engine::Event<> onTutorialDone_;
};

} // namespace Havlora
