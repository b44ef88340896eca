#pragma once

namespace engine {
class AudioMixer;
class SettingsStore;
} // namespace engine

namespace TovixCore {

// The music and effects switches of the sound screens: "on" restores the level stored at the
// first start, "off" is offLevel. Each level is set on the mixer and stored under its own key.
class SoundSettings {
public:
    static constexpr float offLevel = -80.0f;

    SoundSettings() = delete;

    static void SwitchMusic(engine::AudioMixer& mixer, engine::SettingsStore& settings, bool on);
    // Effects and interface sounds together.
    static void SwitchSFX(engine::AudioMixer& mixer, engine::SettingsStore& settings, bool on);
};

} // namespace TovixCore
