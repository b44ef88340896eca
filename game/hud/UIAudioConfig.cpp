#include "game/hud/UIAudioConfig.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "core/utils/ListExtensions.h"
#include "engine/Engine.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "game/progress/ResourcesBank.h"

namespace Havlora {

namespace {

void Assign(const engine::ComponentHandle<engine::AudioSource>& handle,
            const std::shared_ptr<const engine::AudioClip>& clip, const engine::AudioMixer* mixer,
            const std::string& group) {
    auto source = handle.lock();
    if (!source) {
        return;
    }
    source->SetClip(clip);
    if (mixer != nullptr) {
        source->outputAudioMixerGroup = mixer->FindGroup(group);
    }
}

} // namespace

void UIAudioConfig::Awake() {
    const ResourcesBank* bank = ResourcesBank::Instance();
    if (bank == nullptr || !bank->WorldConfig() || !bank->WorldConfig()->audioConfig) {
        return;
    }
    const WorldAudioConfig& audio = *bank->WorldConfig()->audioConfig;
    if (audio.levelSounds.empty()) {
        return;
    }
    const auto clip = TovixCore::ListExtensions::GetRandomItem(audio.levelSounds, GetEngine().Rng());
    // The same clip may be listed twice: its jingles are those of its first place. A clip is its
    // name, and each listing loads its own copy, so the name tells the same clip.
    const auto first =
        std::find_if(audio.levelSounds.begin(), audio.levelSounds.end(), [&](const auto& listed) {
            return listed == clip || (listed && clip && listed->Name() == clip->Name());
        });
    const auto index = static_cast<std::size_t>(std::distance(audio.levelSounds.begin(), first));
    const engine::AudioMixer* mixer = audioMixer.get();
    Assign(GameAudio, clip, mixer, audio.mixerGroup);
    Assign(EndAudio, audio.levelEndSounds.at(index), mixer, audio.EndMixerGroup);
    Assign(EndVarAudio, audio.levelEndVarSounds.at(index), mixer, audio.EndVarMixerGroup);
}

} // namespace Havlora
