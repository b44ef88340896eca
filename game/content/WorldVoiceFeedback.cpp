/*
 * Gives the voice's object an audio source when it has none, set to the voice's volume and not to
 * play on waking; an existing source keeps its settings.
 */
#include "game/content/WorldVoiceFeedback.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"

namespace Havlora {

void WorldVoiceFeedback::Awake() {
    AudioFeedback::Awake();
    if (Object().GetComponent<engine::AudioSource>() == nullptr) {
        auto& source = Object().AddComponent<engine::AudioSource>();
        source.playOnAwake = false;
        source.volume = Volume;
    }
}

} // namespace Havlora
