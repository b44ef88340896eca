/*
 * Start looks up the analytics component and sets the toggles from stored flags. SwitchMusic and
 * SwitchSFX choose a level and pass it through the level setters to SetLevel, which writes it to
 * the mixer and the settings. They then store an on/off flag, which Start reads the next time the
 * popup is created. Yes reports its event and unmutes the music source before the base popup
 * handles the click.
 */
#include "game/hud/PauseMenuPopup.h"

#include "core/analytics/AnalyticsSendEvent.h"
#include "core/audio/AudioMixerConstants.h"
#include "engine/Engine.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/Toggle.h"

namespace Havlora {

using Keys = TovixCore::AudioMixerConstants;

void PauseMenuPopup::Start() {
    if (auto* object = GetEngine().Find(::AnalyticsSendEvent::ObjectName)) {
        if (auto* front = object->GetComponent<::AnalyticsSendEvent>()) {
            analytics = front->WeakFromThis<::AnalyticsSendEvent>();
        }
    }
    auto music = toggleMusic.lock();
    if (!music) {
        return;
    }
    const engine::SettingsStore& settings = GetEngine().Settings();
    // Only a stored 1 turns the toggle on; any other value leaves it off.
    music->SetIsOn(settings.GetInt(Keys::MusicVolValueKey) == 1);
    if (auto sfx = toggleSfx.lock()) {
        sfx->SetIsOn(settings.GetInt(Keys::SFXVolValueKey) == 1);
    }
}

void PauseMenuPopup::OnYesClicked() {
    sendAnalytic("Pause_Play");
    if (auto* object = GetEngine().Find(MusicObjectName)) {
        if (auto* source = object->GetComponent<engine::AudioSource>()) {
            source->mute = false;
        }
    }
    HavloraPopupYesNo::OnYesClicked();
}

void PauseMenuPopup::OnNoClicked() {
    InvokeNo();
}

void PauseMenuPopup::SwitchMusic(bool on) {
    engine::SettingsStore& settings = GetEngine().Settings();
    // Switching off stores -80 under MusicVolKey and 0 under MusicVolValueKey. The default level
    // has its own key, which nothing here overwrites, so switching on can read it back.
    setMusicLevel(on ? settings.GetFloat(Keys::MusicDefaultVolKey) : MutedLevel);
    settings.SetInt(Keys::MusicVolValueKey, on ? 1 : 0);
}

void PauseMenuPopup::SwitchSFX(bool on) {
    engine::SettingsStore& settings = GetEngine().Settings();
    if (on) {
        setUILevel(settings.GetFloat(Keys::UIDefaultVolKey));
        setSfxLevel(settings.GetFloat(Keys::SFXDefaultVolKey));
    } else {
        setUILevel(MutedLevel);
        setSfxLevel(MutedLevel);
    }
    settings.SetInt(Keys::SFXVolValueKey, on ? 1 : 0);
}

void PauseMenuPopup::setMusicLevel(float Level) {
    SetLevel(Keys::MusicVolKey, Level);
}

void PauseMenuPopup::setSfxLevel(float Level) {
    SetLevel(Keys::SFXVolKey, Level);
}

void PauseMenuPopup::setUILevel(float Level) {
    SetLevel(Keys::UIVolKey, Level);
}

void PauseMenuPopup::SetLevel(const char* key, float level) {
    // The setting is written even when no mixer is set, so the level is still stored.
    if (audioMixer) {
        audioMixer->SetFloat(key, level);
    }
    GetEngine().Settings().SetFloat(key, level);
}

void PauseMenuPopup::sendAnalytic(const std::string& eventName) {
    // The event is dropped if Start found no analytics component or it has since been destroyed.
    if (auto front = analytics.lock(); front && !front->IsDestroyed()) {
        front->SendEvent(eventName);
    }
}

} // namespace Havlora
