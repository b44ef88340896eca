/*
 * Brings the mixer and the stored sound settings into agreement when the component starts. Start
 * first makes sure that levels are stored, then copies them to the mixer, so the settings decide
 * what is heard from then on.
 */
#include "core/audio/UIinitSounds.h"

#include <stdexcept>
#include <string>

#include "core/audio/AudioMixerConstants.h"
#include "core/logging/MobileDebugView.h"
#include "engine/Engine.h"
#include "engine/audio/AudioMixer.h"

namespace TovixCore {

using Keys = AudioMixerConstants;

UIinitSounds::UIinitSounds(std::shared_ptr<engine::AudioMixer> audioMixer)
    : audioMixer_(std::move(audioMixer)) {
    // The member is tested because the parameter has already been moved from.
    if (audioMixer_ == nullptr) {
        throw std::invalid_argument("UIinitSounds needs an audio mixer");
    }
}

void UIinitSounds::Start() {
    engine::SettingsStore& settings = GetEngine().Settings();
    if (!settings.HasKey(Keys::MusicDefaultVolKey)) {
        StoreStartingLevels();
    }
    // A level that was not stored counts as 0 dB. A parameter the mixer refuses costs a warning,
    // and the loop goes on with the others.
    for (const char* key : {Keys::SFXVolKey, Keys::UIVolKey, Keys::MusicVolKey}) {
        if (!audioMixer_->SetFloat(key, settings.GetFloat(key, 0.0f))) {
            Havlora::MobileDebugView::LogWarning("UIinitSounds : the audio mixer '" + audioMixer_->Name() +
                                                 "' exposes no parameter '" + key + "'");
        }
    }
}

void UIinitSounds::StoreStartingLevels() {
    engine::SettingsStore& settings = GetEngine().Settings();
    // A level the mixer cannot give is taken as 0 dB.
    const float music = audioMixer_->GetFloat(Keys::MusicVolKey).value_or(0.0f);
    const float sfx = audioMixer_->GetFloat(Keys::SFXVolKey).value_or(0.0f);
    const float ui = audioMixer_->GetFloat(Keys::UIVolKey).value_or(0.0f);
    settings.SetFloat(Keys::SFXDefaultVolKey, sfx);
    settings.SetFloat(Keys::UIDefaultVolKey, ui);
    // Current levels start equal to the defaults, so the loop in Start hands the mixer back its
    // own values on a first start.
    settings.SetFloat(Keys::SFXVolKey, sfx);
    settings.SetFloat(Keys::UIVolKey, ui);
    settings.SetFloat(Keys::MusicVolKey, music);
    settings.SetInt(Keys::MusicVolValueKey, 1);
    settings.SetInt(Keys::SFXVolValueKey, 1);
    // The marker of a finished set-up goes last: a start cut short before it sets up again.
    settings.SetFloat(Keys::MusicDefaultVolKey, music);
}

} // namespace TovixCore
