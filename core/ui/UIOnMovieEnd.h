#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace TovixHavlora {

// Relays the end of a movie or of a narrated sequence to whatever the scene wired to it. Also
// reachable as the animation event "OnMovieAnimationEnd".
class UIOnMovieEnd : public engine::Component {
public:
    static constexpr const char* AnimationEventName = "OnMovieAnimationEnd";

    UIOnMovieEnd();

    void OnMovieAnimationEnd();

    engine::Event<> OnMovieEnd;
};

} // namespace TovixHavlora
