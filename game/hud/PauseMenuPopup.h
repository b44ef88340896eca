#pragma once

#include <memory>
#include <string>

#include "core/popups/HavloraPopupYesNo.h"
#include "engine/Forward.h"

class AnalyticsSendEvent;

namespace engine {
class AudioMixer;
class Toggle;
} // namespace engine

namespace Havlora {

// The in-game pause popup: Yes resumes play, No is the scene's to wire. It carries the music and
// sound switches, which set the app's mixer and keep the choice in the global settings; the
// parents' settings screen reuses them.
class PauseMenuPopup : public HavloraPopupYesNo {
public:
    static constexpr float MutedLevel = -80.0f;
    static constexpr const char* MusicObjectName = "Audio - Music";

    explicit PauseMenuPopup(Setup setup) : HavloraPopupYesNo(std::move(setup)) {}

    // Set in the scene; without the music toggle neither toggle is set from the settings.
    engine::ComponentHandle<engine::Toggle> toggleMusic;
    engine::ComponentHandle<engine::Toggle> toggleSfx;
    std::shared_ptr<engine::AudioMixer> audioMixer;

    void OnYesClicked() override;
    // The No event alone: the popup stays until the scene takes it away.
    void OnNoClicked() override;

    // On restores the level stored for it, off silences it.
    virtual void SwitchMusic(bool on);
    // Effects and interface sounds together.
    virtual void SwitchSFX(bool on);
    virtual void setMusicLevel(float Level);
    virtual void setSfxLevel(float Level);
    virtual void setUILevel(float Level);
    void sendAnalytic(const std::string& eventName);

protected:
    void Start() override;

    // The mixer parameter and the setting of the same name.
    void SetLevel(const char* key, float level);

    engine::ComponentHandle<::AnalyticsSendEvent> analytics;
};

} // namespace Havlora
