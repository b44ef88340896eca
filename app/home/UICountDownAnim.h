#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace TovixApp {

// Relays the end of the count-down animation; reachable as the animation event "OnAnimFinish".
class UICountDownAnim : public engine::Component {
public:
    static constexpr const char* AnimationEventName = "OnAnimFinish";

    UICountDownAnim();

    void OnAnimFinish();

    engine::Event<> endEvent;
};

} // namespace TovixApp
