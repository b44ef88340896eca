#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Forward.h"
#include "engine/container/IInjectable.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Prefab.h"
#include "game/hud/PauseMenuPopup.h"

namespace Havlora {
class IProfilesProvider;
}

namespace TovixApp {

// The parents' settings screen: the current child's game duration and language, which that
// child's next game reads, and the app's sound and spit pause, which every child shares. A second
// page lists the account's profiles. It reuses the pause popup's sound switches.
class UIPArentParameters : public Havlora::PauseMenuPopup, public engine::IInjectable {
public:
    static constexpr std::array<const char*, 3> languages = {"ENG", "FRA", "CHI"};
    static constexpr std::array<const char*, 2> labelOffOn = {"OFF", "ON"};
    static constexpr std::int32_t maxTime = 210;
    static constexpr std::int32_t minTime = 30;
    static constexpr const char* DisableSpitKey = "disableSpit";
    static constexpr const char* SpitEvent = "Preferences_Spit";
    static constexpr const char* SoundEvent = "Preferences_Sound";
    static constexpr double ProfilesDelay = 1.0; // seconds, scaled time

    explicit UIPArentParameters(Setup setup) : PauseMenuPopup(std::move(setup)) {}

    engine::ComponentHandle<engine::Text> languageLabel;
    engine::ComponentHandle<engine::Text> soundLabel;
    engine::ComponentHandle<engine::Text> brushTimeLabel;
    engine::ComponentHandle<engine::Text> spitLabel;
    engine::ObjectHandle MainMenu;
    engine::ObjectHandle ProfilesMenu;
    // One profile row, a UIParentParamProfile on its root and a UIProfileParent below; its first
    // text shows the profile's name.
    engine::Prefab ItemProfil;
    engine::ObjectHandle ProfilItemDestination;
    engine::ComponentHandle<engine::ScrollRect> ScrollProfiles;
    // Handed to each row: the profile edit popup, and the event a confirmed deletion raises.
    engine::ObjectHandle PopupEditProfil;
    engine::Event<> DeleteProfile;

    void Inject(const engine::Container& container) override;
    // Without a provider: std::invalid_argument. Refills a shown screen.
    void InjectBindings(std::shared_ptr<const Havlora::IProfilesProvider> provider);

    // Bound to the buttons, each with its step: seconds for the timer, places in `languages` for
    // the language; the switches ignore theirs.
    void changeTimer(std::int32_t val);
    void changeSpit(std::int32_t val);
    void changeSounds(std::int32_t val);
    void changeLanguage(std::int32_t val);
    // Clears the profile page and builds its rows a second later.
    void initProfilsTempo();

    // The back button only closes: the game's resume event does not belong here.
    void OnYesClicked() override;

    const std::string& ProfileID() const { return profileID; }
    std::int32_t TimeInt() const { return timeInt; }
    std::int32_t LanguageIndex() const { return languageIndex; }
    const std::vector<engine::ObjectHandle>& Profiles() const { return profiles; }

protected:
    void Start() override;
    void OnEnable() override;

private:
    void Fill();
    void initProfils();
    void DestroyRows();
    engine::Routine ProfilesAfterDelay();
    // The current language's name, or the empty text without a language manager.
    static std::string CurrentLanguageName();
    static void SetLabel(const engine::ComponentHandle<engine::Text>& label, const std::string& text);

    std::shared_ptr<const Havlora::IProfilesProvider> profilesProvider;
    std::string profileID;
    std::int32_t timeInt = 0;
    std::int32_t languageIndex = -1;
    std::vector<engine::ObjectHandle> profiles;
    std::vector<engine::Subscription> rowDeletes_;
};

} // namespace TovixApp
