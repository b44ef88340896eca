#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {
class Resources;
}

namespace Havlora {

// A world's music and sounds: the three lists run parallel by index (a game clip, its end clip and
// its end-variant clip), each played through the mixer group named beside it.
struct WorldAudioConfig {
    using Clips = std::vector<std::shared_ptr<const engine::AudioClip>>;

    Clips levelSounds;
    Clips levelEndSounds;
    Clips levelEndVarSounds;
    std::string mixerGroup;
    std::string EndMixerGroup;
    std::string EndVarMixerGroup;

    // None, reported, when the file cannot be read or its lists are not parallel.
    static std::optional<WorldAudioConfig> Load(const engine::Resources& assets, std::string_view path);
};

} // namespace Havlora
