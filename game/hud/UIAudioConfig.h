#pragma once

#include <memory>

#include "engine/Forward.h"
#include "engine/scene/Component.h"

namespace engine {
class AudioMixer;
class AudioSource;
} // namespace engine

namespace Havlora {

// Gives the game scene the played world's music, drawn at random, and the end jingles that go
// with that music, each routed to the world's mixer group.
class UIAudioConfig : public engine::Component {
public:
    // Set in the scene before the object wakes (pass them here, or add the component inactive).
    struct Sources {
        engine::ComponentHandle<engine::AudioSource> GameAudio;
        engine::ComponentHandle<engine::AudioSource> EndAudio;
        engine::ComponentHandle<engine::AudioSource> EndVarAudio;
        // Where the world's group names are found; none leaves the sources' routing alone.
        std::shared_ptr<const engine::AudioMixer> audioMixer;
    };

    UIAudioConfig() = default;
    explicit UIAudioConfig(Sources sources)
        : GameAudio(std::move(sources.GameAudio)), EndAudio(std::move(sources.EndAudio)),
          EndVarAudio(std::move(sources.EndVarAudio)), audioMixer(std::move(sources.audioMixer)) {}

    engine::ComponentHandle<engine::AudioSource> GameAudio;
    engine::ComponentHandle<engine::AudioSource> EndAudio;
    engine::ComponentHandle<engine::AudioSource> EndVarAudio;
    std::shared_ptr<const engine::AudioMixer> audioMixer;

protected:
    void Awake() override;
};

} // namespace Havlora
