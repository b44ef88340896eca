/*
 * Shows the stored settings of the current child and of the app, and saves a change as soon as a
 * button makes it. Fill starts the cycle: it reads the child's ID, builds the child's storage keys
 * from it and sets timeInt and languageIndex, the values the timer and language buttons step from,
 * so it has to run before they do. The duration and language keys end in the profile ID, while the
 * music and spit keys do not. The profile page is separate: initProfilsTempo empties it and starts
 * a routine that builds the rows, and profiles and rowDeletes_ track them until the next rebuild.
 */
#include "app/parents/UIPArentParameters.h"

#include <climits>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <utility>

#include "app/parents/UIParentParamProfile.h"
#include "app/parents/UIProfileParent.h"
#include "app/parents/UITextWithDate.h"
#include "bridge/backend/IProfilesProvider.h"
#include "core/analytics/AnalyticsSendEvent.h"
#include "core/audio/AudioMixerConstants.h"
#include "core/localization/LanguageManager.h"
#include "engine/Engine.h"
#include "engine/container/Container.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/settings/StoredInt.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/session/GameDataManager.h"
#include "game/session/TovixGameConfig.h"

namespace TovixApp {

namespace {

using Havlora::GameDataManager;
using Keys = TovixCore::AudioMixerConstants;

// Handles do not keep their object alive, so one that is unset or whose object is gone is passed
// over in silence.
void Show(const engine::ObjectHandle& handle, bool shown) {
    if (const auto object = handle.lock()) {
        object->SetActive(shown);
    }
}

// The game pauses for spitting unless "disableSpit" holds a number other than 0; a value that
// cannot be read counts as off.
bool SpitPauseOn(const engine::SettingsStore& settings) {
    // The missing key needs its own test: StoredInt yields an empty optional when it has no
    // number, and an empty optional does not equal 0, so without this line a fresh install would
    // read as off.
    if (!settings.HasKey(UIPArentParameters::DisableSpitKey)) {
        return true;
    }
    return engine::StoredInt(settings, UIPArentParameters::DisableSpitKey) == 0;
}

// The comparison is exact, case included: "FRA" gives 1 and "fra" gives -1. The -1 is a usable
// start for changeLanguage, where a step of +1 from it lands on the first language.
int IndexOf(const std::string& name) {
    for (std::size_t i = 0; i < UIPArentParameters::languages.size(); ++i) {
        if (name == UIPArentParameters::languages[i]) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace

void UIPArentParameters::Inject(const engine::Container& container) {
    // The container finds the provider and passes it as the argument of InjectBindings.
    container.Invoke(*this, &UIPArentParameters::InjectBindings);
}

void UIPArentParameters::InjectBindings(std::shared_ptr<const Havlora::IProfilesProvider> provider) {
    if (!provider) {
        throw std::invalid_argument("UIPArentParameters::InjectBindings: no profiles provider");
    }
    profilesProvider = std::move(provider);
    // OnEnable may already have filled the screen without a provider, under the ID that GetID
    // gives for null. Filling again moves the labels and the storage keys to the real child.
    if (IsActiveAndEnabled()) {
        Fill();
    }
}

// The analytics component is looked up once and held weakly, so this screen does not keep it
// alive. When the object or its component is absent, the field stays as it was.
void UIPArentParameters::Start() {
    if (auto* object = GetEngine().Find(::AnalyticsSendEvent::ObjectName)) {
        if (auto* front = object->GetComponent<::AnalyticsSendEvent>()) {
            analytics = front->WeakFromThis<::AnalyticsSendEvent>();
        }
    }
}

void UIPArentParameters::OnEnable() {
    // Filling at each showing picks up a change of child made while the screen was hidden.
    Fill();
}

void UIPArentParameters::OnYesClicked() {
    // The qualified call passes over PauseMenuPopup, the direct base, and runs the version of the
    // class above it.
    HavloraPopupYesNo::OnYesClicked();
}

std::string UIPArentParameters::CurrentLanguageName() {
    const auto* manager = Havlora::LanguageManager::Instance();
    return manager != nullptr ? Havlora::LanguageRowName(manager->CurrentLanguage()) : std::string();
}

void UIPArentParameters::SetLabel(const engine::ComponentHandle<engine::Text>& label,
                                  const std::string& text) {
    if (const auto shown = label.lock()) {
        shown->text = text;
    }
}

void UIPArentParameters::Fill() {
    Show(MainMenu, true);
    Show(ProfilesMenu, false);
    // This comes before the reads below because the language and duration keys end in this ID. A
    // stale ID would show, and later overwrite, another child's values.
    profileID = Havlora::Profile::GetID(profilesProvider ? profilesProvider->CurrentProfile() : nullptr);
    engine::SettingsStore& settings = GetEngine().Settings();

    // The default is written to the store and not just shown, so changeSounds, which reads the
    // same key, starts from the state on the label. A stored number other than 1 shows as OFF.
    if (!settings.HasKey(Keys::MusicVolValueKey)) {
        settings.SetInt(Keys::MusicVolValueKey, 1);
    }
    SetLabel(soundLabel, labelOffOn[engine::StoredInt(settings, Keys::MusicVolValueKey) == 1 ? 1 : 0]);
    SetLabel(spitLabel, labelOffOn[SpitPauseOn(settings) ? 1 : 0]);

    // A stored name the app does not know leaves the current language as it is.
    std::string language = CurrentLanguageName();
    const std::string languageKey = GameDataManager::languageSavedKey + profileID;
    const auto stored = Havlora::LanguageFromRowName(settings.GetString(languageKey));
    if (settings.HasKey(languageKey) && stored != Havlora::ELanguage::NONE) {
        if (auto* manager = Havlora::LanguageManager::Instance()) {
            // The child's language becomes the language of the whole app here, not just the text
            // of this label.
            manager->SetCurrentLanguage(stored);
        }
        language = Havlora::LanguageRowName(stored);
    }
    SetLabel(languageLabel, language);
    // The index follows the name on the label, stored or current, and is -1 for a name outside the
    // list.
    languageIndex = IndexOf(language);

    // Without its own duration a child sees the configured one, never the last child's.
    if (const auto own = engine::StoredInt(settings, GameDataManager::brushingTimeKey + profileID)) {
        timeInt = *own;
    } else {
        // The configured duration is not written to the store, so a child keeps following the
        // configuration until changeTimer saves a value. Rounding is to the nearest second: 89.6
        // becomes 90.
        const auto* gameData = GameDataManager::Instance();
        const float configured = gameData != nullptr
                                     ? gameData->ConfiguredGameConfig().GameDuration
                                     : Havlora::TovixGameConfig::Load(GetEngine().Assets()).GameDuration;
        timeInt = static_cast<std::int32_t>(std::lround(configured));
    }
    SetLabel(brushTimeLabel, std::to_string(timeInt) + " sec");
}

// A step that would leave the range is refused whole, not cut to the limit: at 200 a step of 15
// gives 215 and the time stays 200, while a step of 10 reaches 210, which is allowed. The sum is
// made in 64 bits so that a large step cannot overflow before the test.
void UIPArentParameters::changeTimer(std::int32_t val) {
    const long long t = static_cast<long long>(timeInt) + val;
    if (t > maxTime || t < minTime) {
        return;
    }
    const auto seconds = static_cast<std::int32_t>(t);
    engine::SettingsStore& settings = GetEngine().Settings();
    const std::string key = GameDataManager::brushingTimeKey + profileID;
    settings.SetInt(key, seconds);
    // The game data of another child keeps its own length.
    if (auto* gameData = GameDataManager::Instance();
        gameData != nullptr && gameData->ProfileID() == profileID) {
        gameData->GameConfig().GameDuration = static_cast<float>(seconds);
    }
    // The label reads the number back from the store, so it shows what was saved.
    SetLabel(brushTimeLabel, std::to_string(settings.GetInt(key)) + " sec");
    timeInt = seconds;
}

// The stored number is the reverse of the label: 1 means the pause is disabled and shows OFF. With
// no key stored the pause is on, so the first press writes 1.
void UIPArentParameters::changeSpit(std::int32_t /*val*/) {
    engine::SettingsStore& settings = GetEngine().Settings();
    if (SpitPauseOn(settings)) {
        SetLabel(spitLabel, labelOffOn[0]);
        settings.SetInt(DisableSpitKey, 1);
    } else {
        SetLabel(spitLabel, labelOffOn[1]);
        settings.SetInt(DisableSpitKey, 0);
    }
    sendAnalytic(SpitEvent);
}

// The music key alone decides the new state, and music and effects are both switched to it, so the
// two end up equal even if they differed before.
void UIPArentParameters::changeSounds(std::int32_t /*val*/) {
    const bool on = engine::StoredInt(GetEngine().Settings(), Keys::MusicVolValueKey) == 1;
    SetLabel(soundLabel, labelOffOn[on ? 0 : 1]);
    SwitchMusic(!on);
    SwitchSFX(!on);
    sendAnalytic(SoundEvent);
}

// The list does not wrap: at index 2 a step of +1 gives 3 and is refused, leaving the index, the
// store and the labels untouched.
void UIPArentParameters::changeLanguage(std::int32_t val) {
    const long long i = static_cast<long long>(languageIndex) + val;
    if (i < 0 || i >= static_cast<long long>(languages.size())) {
        return;
    }
    languageIndex = static_cast<std::int32_t>(i);
    const std::string name = languages[static_cast<std::size_t>(i)];
    auto* manager = Havlora::LanguageManager::Instance();
    if (manager != nullptr) {
        manager->SetCurrentLanguage(Havlora::LanguageFromRowName(name));
    }
    // The choice is saved for the child even without a language manager; the label then shows the
    // list's own name.
    GetEngine().Settings().SetString(GameDataManager::languageSavedKey + profileID, name);
    SetLabel(languageLabel, manager != nullptr ? CurrentLanguageName() : name);

    // Hidden panels too: they show their dates again when they come back.
    const auto retab = [](const engine::Scene& scene) {
        for (const auto& root : scene.Roots()) {
            for (auto* dates : root->GetComponentsInChildren<UITextWithDate>(true)) {
                dates->SetTab();
            }
        }
    };
    // The date texts are redone after the manager has taken the new language, and the persistent
    // scene gets a pass of its own below.
    for (const auto& scene : GetEngine().Scenes().Loaded()) {
        retab(*scene);
    }
    retab(GetEngine().Scenes().Persistent());
}

// The old rows go at once, not after the delay. Stopping the routines first means that a second
// call during the wait starts the wait again instead of leaving two builds pending. It stops the
// other routines of this component as well.
void UIPArentParameters::initProfilsTempo() {
    DestroyRows();
    StopAllRoutines();
    StartRoutine(ProfilesAfterDelay());
}

engine::Routine UIPArentParameters::ProfilesAfterDelay() {
    co_await engine::WaitForSeconds(ProfilesDelay);
    initProfils();
}

void UIPArentParameters::DestroyRows() {
    for (const auto& handle : profiles) {
        if (const auto row = handle.lock()) {
            GetEngine().Destroy(*row);
        }
    }
    // The two lists are emptied together: dropping the subscriptions ends the forwarding from rows
    // that are on their way out.
    profiles.clear();
    rowDeletes_.clear();
}

// Without a destination, a row prefab or a list of profiles the page stays empty, but it is still
// scrolled to the top. Null profiles in the list get no row.
void UIPArentParameters::initProfils() {
    DestroyRows();
    const auto parent = ProfilItemDestination.lock();
    const auto list = profilesProvider ? profilesProvider->Profiles() : std::nullopt;
    if (parent && ItemProfil && list) {
        for (const auto& profile : *list) {
            if (profile == nullptr) {
                continue;
            }
            engine::SceneObject& row = ItemProfil(*parent);
            if (auto* rowProfile = row.GetComponent<UIParentParamProfile>()) {
                rowProfile->initProfil(profile, PopupEditProfil, ProfilesMenu);
                // The lambda captures this screen, so the subscription is kept here and ends with
                // it. A row without a UIParentParamProfile adds none, so rowDeletes_ can be
                // shorter than profiles and the two must not be matched by index.
                rowDeletes_.push_back(rowProfile->deleteProfil.Connect([this] { DeleteProfile.Raise(); }));
            }
            if (auto* picture = row.GetComponentInChildren<UIProfileParent>(true)) {
                picture->SetProfile(profile);
            }
            if (auto* name = row.GetComponentInChildren<engine::Text>(true)) {
                name->text = profile->Name();
            }
            profiles.push_back(row.Handle());
        }
    }
    if (const auto scroll = ScrollProfiles.lock()) {
        // 1 is the top of the list and 0 the bottom.
        scroll->verticalNormalizedPosition = 1;
    }
}

} // namespace TovixApp
