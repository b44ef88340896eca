/*
 * Turns a switch into a level, then writes that level to the mixer, for immediate effect, and to
 * the settings, where it outlasts the session. The stored defaults are only read here, so
 * switching off and on again returns to them unchanged.
 */
#include "core/audio/SoundSettings.h"

#include "core/audio/AudioMixerConstants.h"
#include "engine/audio/AudioMixer.h"
#include "engine/settings/SettingsStore.h"

namespace TovixCore {

namespace {

void SetLevel(engine::AudioMixer& mixer, engine::SettingsStore& settings, const char* key, float level) {
    mixer.SetFloat(key, level);
    settings.SetFloat(key, level);
}

} // namespace

void SoundSettings::SwitchMusic(engine::AudioMixer& mixer, engine::SettingsStore& settings, bool on) {
    const float level = on ? settings.GetFloat(AudioMixerConstants::MusicDefaultVolKey) : offLevel;
    SetLevel(mixer, settings, AudioMixerConstants::MusicVolKey, level);
    settings.SetInt(AudioMixerConstants::MusicVolValueKey, on ? 1 : 0);
}

void SoundSettings::SwitchSFX(engine::AudioMixer& mixer, engine::SettingsStore& settings, bool on) {
    const float ui = on ? settings.GetFloat(AudioMixerConstants::UIDefaultVolKey) : offLevel;
    const float sfx = on ? settings.GetFloat(AudioMixerConstants::SFXDefaultVolKey) : offLevel;
    // One switch drives both levels: with on false, UIVol and sfxVol each become -80 and sfxVolume
    // becomes 0.
    SetLevel(mixer, settings, AudioMixerConstants::UIVolKey, ui);
    SetLevel(mixer, settings, AudioMixerConstants::SFXVolKey, sfx);
    settings.SetInt(AudioMixerConstants::SFXVolValueKey, on ? 1 : 0);
}

} // namespace TovixCore
