/*
 * Drives the volume of this object's AudioSource from a routine that writes a new value once per
 * frame, in a straight line between the two ends over fadeDuration.
 */
#include "game/audio/FadeAudioSource.h"

#include <algorithm>

#include "core/utils/GameObjectExtensions.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/VectorMath.h"

namespace Havlora {

void FadeAudioSource::FadeIn() {
    StartRoutine(Fade(0, 1));
}

void FadeAudioSource::FadeOut() {
    StartRoutine(Fade(1, 0));
}

engine::Routine FadeAudioSource::Fade(float from, float to) {
    float t = 0;
    while (true) {
        t = std::min(t + GetEngine().GetTime().deltaTime, fadeDuration);
        if (t >= fadeDuration - engine::kTimeTolerance) {
            t = fadeDuration; // fixed steps add up just short of the end
        }
        // A fade out that is 0.125 s along has t / fadeDuration = 0.25, so the volume is 0.75.
        const float volume = engine::Lerp(from, to, t / fadeDuration);
        TovixCore::GameObjectExtensions::DoWithComponent<engine::AudioSource>(
            *this, [&](engine::AudioSource& source) { source.volume = volume; });
        // Tested after the volume is written, so the exact end value is set before the routine
        // finishes.
        if (t >= fadeDuration) {
            co_return;
        }
        co_await engine::WaitForEndOfFrame();
    }
}

} // namespace Havlora
