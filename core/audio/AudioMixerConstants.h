#pragma once

namespace TovixCore {

// Names of the sound settings: each level is both an exposed mixer parameter and a global
// settings key.
class AudioMixerConstants {
public:
    AudioMixerConstants() = delete;

    // Current levels in dB (floats).
    static constexpr const char* MusicVolKey = "musicVol";
    static constexpr const char* SFXVolKey = "sfxVol";
    static constexpr const char* UIVolKey = "UIVol";
    // Levels read from the mixer on the first start (floats); the music one marks the set-up.
    static constexpr const char* MusicDefaultVolKey = "musicVolDefault";
    static constexpr const char* SFXDefaultVolKey = "sfxVolDefault";
    static constexpr const char* UIDefaultVolKey = "UIVolDefault";
    // Switches (ints, 1 on, 0 off); the effects one governs interface sounds too.
    static constexpr const char* MusicVolValueKey = "musicVolume";
    static constexpr const char* SFXVolValueKey = "sfxVolume";
};

} // namespace TovixCore
