#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace Havlora {

// Fades the volume of its object's sound source in or out, for the scene to bind.
class FadeAudioSource : public engine::Component {
public:
    static constexpr float fadeDuration = 0.5f; // seconds

    // From 0 to 1.
    void FadeIn();
    // From 1 to 0.
    void FadeOut();

private:
    engine::Routine Fade(float from, float to);
};

} // namespace Havlora
