#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace TovixApp {

// Relays the end of an animation; reachable as the animation event "LaunchOnAnimationEnd".
class UIOnAnimationEnd : public engine::Component {
public:
    static constexpr const char* AnimationEventName = "LaunchOnAnimationEnd";

    UIOnAnimationEnd();

    void LaunchOnAnimationEnd();

    engine::Event<> OnAnimationEnd;
};

} // namespace TovixApp
