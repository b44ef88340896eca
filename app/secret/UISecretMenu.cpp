/*
 * Reads and changes the testers' settings: progress, game length, language, toothbrush model and
 * several switches. OnEnable picks up the current profile and fills the labels; each button method
 * then changes the stored value, applies it to the running manager where there is one, and updates
 * its label. Timer and language are saved under keys that end in the profile ID found by OnEnable,
 * so that has to run before they are changed. Progress goes through the ResourcesBank as a copy
 * that is edited and put back whole. Most services may be absent, and the methods then skip that
 * part or log a warning.
 */
#include "app/secret/UISecretMenu.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "bridge/backend/HavloraBackendConnector.h"
#include "bridge/backend/IProfilesProvider.h"
#include "bridge/camera/WebcamRenderer.h"
#include "bridge/camera/WebcamRendererConfig.h"
#include "bridge/profiles/Profile.h"
#include "core/localization/ELanguage.h"
#include "core/localization/LanguageManager.h"
#include "core/logging/MobileDebugView.h"
#include "core/popups/ChoicePopup.h"
#include "core/utils/TextParse.h"
#include "engine/Engine.h"
#include "engine/container/Container.h"
#include "engine/ui/Text.h"
#include "game/progress/GameProgressConverter.h"
#include "game/progress/ResourcesBank.h"
#include "game/session/GameDataManager.h"
#include "game/stores/IGameDataUtilsSave.h"
#include "game/stores/MockExternalAppDataStore.h"
#include "game/tutorials/TutoInGame.h"

namespace TovixApp {

using Havlora::GameData;
using Havlora::MapLevelConfig;
using Havlora::MobileDebugView;
using Havlora::ResourcesBank;
using Model = Havlora::WebcamRendererConfig::TovixModel;

// The key is spelled out in two classes; if they drifted apart, a length saved here would sit
// under a key that GameDataManager does not name.
static_assert(std::string_view(UISecretMenu::timerCheatKey) == Havlora::GameDataManager::timerCheatKey);

namespace {

constexpr const char* On = "ON";
constexpr const char* Off = "OFF";
// Written to both finished-game counts of each world that setLevelUnlock completes.
constexpr std::int32_t FinishedGamesOfACompletedWorld = 10;

void Show(const engine::ComponentHandle<engine::Text>& label, std::string text) {
    if (const auto shown = label.lock()) {
        shown->text = std::move(text);
    }
}

// A label that is gone reads as empty. changeTimer then does nothing, and changeLanguage starts
// from the first language.
std::string Shown(const engine::ComponentHandle<engine::Text>& label) {
    const auto shown = label.lock();
    return shown ? shown->text : std::string();
}

// Names by the models' numbers; `keep` chooses which.
template <class Keep>
std::vector<std::string> ModelNamesWhere(Keep&& keep) {
    auto rows = Havlora::WebcamRendererConfig::ModelNames().Rows();
    // Sorted by model number so that positions do not depend on the table's own order; indexBrush
    // is a position in such a list.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> names;
    for (const auto& [model, name] : rows) {
        if (keep(name)) {
            names.emplace_back(name);
        }
    }
    return names;
}

} // namespace

// Built at the first call and kept for the program's life, so the returned reference and positions
// in it stay valid.
const std::vector<std::string>& UISecretMenu::modelesBrush() {
    static const std::vector<std::string> names = ModelNamesWhere([](std::string_view) { return true; });
    return names;
}

// The subset offered by the chooser. The test is on the start of the name and is case-sensitive,
// and the order by number is kept.
const std::vector<std::string>& UISecretMenu::modelesBrushTovix() {
    static const std::vector<std::string> names = ModelNamesWhere(
        [](std::string_view name) { return name.starts_with("TOV") || name.starts_with("PEL"); });
    return names;
}

// Services are looked up with TryResolve, so a container without some of them still gives a
// working menu: createGameData checks for its stores, and the profiles and the console have
// fallbacks.
void UISecretMenu::Inject(const engine::Container& container) {
    const auto console = container.TryResolve<MobileDebugView>();
    InjectBindings(container.TryResolve<Havlora::IGameDataUtilsSave<GameData>>(),
                   container.TryResolve<Havlora::MockExternalAppDataStore>(),
                   container.TryResolve<Havlora::GameProgressConverter>(),
                   engine::ComponentHandle<MobileDebugView>(console));
    InjectProfiles(container.TryResolve<Havlora::IProfilesProvider>());
}

void UISecretMenu::InjectBindings(std::shared_ptr<Havlora::IGameDataUtilsSave<GameData>> gameDataUtils,
                                  std::shared_ptr<Havlora::MockExternalAppDataStore> appDataStore,
                                  std::shared_ptr<const Havlora::GameProgressConverter> converter,
                                  engine::ComponentHandle<MobileDebugView> mobileDebugView) {
    gameDataUtils_ = std::move(gameDataUtils);
    appDataStore_ = std::move(appDataStore);
    converter_ = std::move(converter);
    mobileDebugView_ = std::move(mobileDebugView);
}

void UISecretMenu::InjectProfiles(std::shared_ptr<const Havlora::IProfilesProvider> profiles) {
    profiles_ = std::move(profiles);
}

// Injected profiles win over the connector's. The result is null when neither exists, which both
// callers test for.
const Havlora::IProfilesProvider* UISecretMenu::Profiles() const {
    return profiles_ ? profiles_.get() : HavloraBackendConnector::Instance();
}

// The console is held weakly, so one that has been destroyed falls back to the static instance,
// which may be null as well.
MobileDebugView* UISecretMenu::Console() const {
    if (const auto console = mobileDebugView_.lock()) {
        return console.get();
    }
    return MobileDebugView::Instance();
}

void UISecretMenu::OnEnable() {
    const auto* profiles = Profiles();
    // Looked up again on each opening, since the profile may have changed while the panel was
    // closed. The ID is the suffix of the timer and language keys.
    profileID_ = Havlora::Profile::GetID(profiles != nullptr ? profiles->CurrentProfile() : nullptr);
    const auto& settings = GetEngine().Settings();
    ShowProgress();

    // The length in effect, read and never set here.
    const std::string timerKey = timerCheatKey + profileID_;
    // A length saved for this profile comes first, then the one in the running configuration,
    // rounded to a whole number, then the default. changeTimer parses this label, so it has to be
    // a plain whole number.
    if (settings.HasKey(timerKey)) {
        Show(timeText, std::to_string(settings.GetInt(timerKey)));
    } else if (const auto* manager = Havlora::GameDataManager::Instance()) {
        Show(timeText, std::to_string(std::lround(manager->GameConfig().GameDuration)));
    } else {
        Show(timeText, std::to_string(DefaultGameLength));
    }

    auto* languages = Havlora::LanguageManager::Instance();
    const std::string languageKey = langueCheatKey + profileID_;
    // A saved choice is applied to the manager, not just shown. A stored name that maps to NONE
    // leaves the language as it is.
    if (languages != nullptr && settings.HasKey(languageKey)) {
        const Havlora::ELanguage chosen = Havlora::LanguageFromRowName(settings.GetString(languageKey));
        if (chosen != Havlora::ELanguage::NONE) {
            languages->SetCurrentLanguage(chosen);
        }
    }
    // Shows what the manager really uses, whether or not a saved choice was applied.
    if (languages != nullptr) {
        Show(langText, Havlora::LanguageRowName(languages->CurrentLanguage()));
    }

    // A configuration that is already set is kept; the renderer's is borrowed only when there is
    // none.
    if (!webcamConfig) {
        if (auto* renderer = Havlora::WebcamRenderer::Instance()) {
            webcamConfig = renderer->Config;
        }
    }
    const auto& chooser = modelesBrushTovix();
    if (webcamConfig) {
        const std::string current(
            Havlora::WebcamRendererConfig::ModelNames().Name(webcamConfig->ToothbrushModel()).value_or(""));
        const auto found = std::find(chooser.begin(), chooser.end(), current);
        // For a model outside the chooser the index stays where it was, so the next step counts
        // from that older position and not from the name shown.
        if (found != chooser.end()) {
            indexBrush = static_cast<std::int32_t>(found - chooser.begin());
        }
        // The model in use, even one the chooser does not offer.
        Show(brushText, current);
    } else if (indexBrush >= 0 && static_cast<std::size_t>(indexBrush) < chooser.size()) {
        Show(brushText, chooser[static_cast<std::size_t>(indexBrush)]);
    }

    // The meaning is reversed: the key being present switches the tutorials off. The line below
    // does the same with a stored 1 for the brush limit.
    Show(tutoText, settings.HasKey(Havlora::TutoInGame::GlobalTutoDisplayKey) ? Off : On);
    Show(brushLimitText, settings.GetInt(cheatBrushLimitKey, 0) == 1 ? Off : On);
    const bool debug = settings.GetInt(MobileDebugView::settingsKey, 0) == 1;
    Show(debugText, debug ? On : Off);
    // The stored state is applied to the console as well, so that label and console agree after a
    // restart.
    if (auto* console = Console()) {
        console->SetActive(debug);
    }
}

// Without a bank the diamond label keeps its text, while the world count is shown as 0.
void UISecretMenu::ShowProgress() {
    if (auto* bank = ResourcesBank::Instance()) {
        Show(diamondText, std::to_string(bank->GameSaveData().SoftCurrency));
    }
    Show(levelText, std::to_string(checkLevelUnlock()));
}

// Starts from the number on the label, so a text that does not parse stops the change. With 120
// shown, a step of -10 stores 110.
void UISecretMenu::changeTimer(std::int32_t step) {
    const auto shown = TovixCore::ParseInteger<std::int64_t>(Shown(timeText));
    if (!shown) {
        return;
    }
    const std::int64_t length = *shown + step;
    // A step that would cross a limit is dropped, not shortened to reach it; the limits themselves
    // are allowed.
    if (length < MinGameLength || length > MaxGameLength) {
        return;
    }
    auto& settings = GetEngine().Settings();
    const std::string key = timerCheatKey + profileID_;
    settings.SetInt(key, static_cast<int>(length));
    // The setting is what OnEnable finds next time; the running configuration is changed too, so
    // the new length is there without a restart.
    if (auto* manager = Havlora::GameDataManager::Instance()) {
        manager->GameConfig().GameDuration = static_cast<float>(length);
    }
    Show(timeText, std::to_string(settings.GetInt(key)));
}

void UISecretMenu::changeLanguage(std::int32_t step) {
    auto* languages = Havlora::LanguageManager::Instance();
    if (languages == nullptr) {
        MobileDebugView::LogWarning("UISecretMenu: no language manager to change the language of");
        return;
    }
    const std::string shown = Shown(langText);
    const auto found = std::find(Languages.begin(), Languages.end(), shown);
    // A label that matches no entry counts as the first one: a step of 1 then picks the second,
    // and a step of -1 is refused.
    const std::int64_t at = found == Languages.end() ? 0 : found - Languages.begin();
    const std::int64_t chosen = at + step;
    // The list does not wrap round; a step past either end changes nothing.
    if (chosen < 0 || chosen >= static_cast<std::int64_t>(Languages.size())) {
        return;
    }
    const std::string name = Languages[static_cast<std::size_t>(chosen)];
    languages->SetCurrentLanguage(Havlora::LanguageFromRowName(name));
    // Saved under the profile's key, where OnEnable looks for it at the next opening.
    GetEngine().Settings().SetString(langueCheatKey + profileID_, name);
    Show(langText, Havlora::LanguageRowName(languages->CurrentLanguage()));
}

void UISecretMenu::changeBrush(std::int32_t step) {
    const auto& chooser = modelesBrushTovix();
    // Added in 64 bits so that the sum cannot overflow before it is compared with the ends of the
    // list.
    const std::int64_t chosen = static_cast<std::int64_t>(indexBrush) + step;
    if (chosen < 0 || chosen >= static_cast<std::int64_t>(chooser.size())) {
        return;
    }
    indexBrush = static_cast<std::int32_t>(chosen);
    const std::string& name = chooser[static_cast<std::size_t>(chosen)];
    Show(brushText, name);
    const auto model = Havlora::WebcamRendererConfig::ModelNames().FromName(name);
    if (!model) {
        return;
    }
    // Configuration and renderer are told separately: the first carries the choice to a camera
    // made later, the second changes one that is already running.
    if (webcamConfig) {
        webcamConfig->SetToothbrushModel(*model);
    }
    // A camera not yet made reads the configuration when it is.
    if (auto* renderer = Havlora::WebcamRenderer::Instance();
        renderer != nullptr && renderer->IsInitialized()) {
        renderer->SetToothbrushModel(*model);
    }
}

// Whether the key exists is what counts, not its value, so switching the tutorials on must delete
// it; storing 0 would leave them off.
void UISecretMenu::changeTuto() {
    auto& settings = GetEngine().Settings();
    const std::string key = Havlora::TutoInGame::GlobalTutoDisplayKey;
    if (settings.HasKey(key)) {
        settings.DeleteKey(key);
        Show(tutoText, On);
    } else {
        settings.SetInt(key, 1);
        Show(tutoText, Off);
    }
}

// A stored 1 means the limit is lifted, hence the label OFF. A missing key reads as 0, so the
// limit is on by default and the first press lifts it.
void UISecretMenu::changeBrushLimit() {
    auto& settings = GetEngine().Settings();
    if (settings.GetInt(cheatBrushLimitKey, 0) == 1) {
        settings.SetInt(cheatBrushLimitKey, 0);
        Show(brushLimitText, On);
    } else {
        settings.SetInt(cheatBrushLimitKey, 1);
        Show(brushLimitText, Off);
    }
}

void UISecretMenu::ChangeDebugMode() {
    auto& settings = GetEngine().Settings();
    // Any value other than 1 counts as off, so the first press on a fresh install turns the debug
    // mode on.
    const bool active = settings.GetInt(MobileDebugView::settingsKey, 0) != 1;
    settings.SetInt(MobileDebugView::settingsKey, active ? 1 : 0);
    Show(debugText, active ? On : Off);
    if (auto* console = Console()) {
        console->SetActive(active);
    }
}

// Does nothing until a configuration is set or OnEnable has borrowed the renderer's. The choice is
// not written to the settings here.
void UISecretMenu::toggle4RVDebugMode(bool enabled) {
    if (webcamConfig) {
        webcamConfig->Set4RVDebugEnabled(enabled);
    }
}

void UISecretMenu::addDiamond(std::int32_t amount) {
    auto* bank = ResourcesBank::Instance();
    if (bank == nullptr) {
        MobileDebugView::LogWarning("UISecretMenu: no game save to add diamonds to");
        return;
    }
    GameData data = bank->GameSaveData();
    // Summed in 64 bits: 2147483600 plus 100 would not fit the 32-bit field. A sum below zero or
    // above the maximum leaves the save as it was, so with 50 diamonds a step of -100 is ignored.
    const std::int64_t sum = static_cast<std::int64_t>(data.SoftCurrency) + amount;
    if (sum < 0 || sum > std::numeric_limits<std::int32_t>::max()) {
        return;
    }
    data.SoftCurrency = static_cast<std::int32_t>(sum);
    bank->SetGameSaveData(data);
    // Read back from the bank, so the label shows what was really stored.
    Show(diamondText, std::to_string(bank->GameSaveData().SoftCurrency));
}

// Counts the worlds that are open in the current save. This number, not the label, is the starting
// point of setLevelUnlocked, and it is 0 without a bank.
std::int32_t UISecretMenu::checkLevelUnlock() const {
    auto* bank = ResourcesBank::Instance();
    if (bank == nullptr) {
        return 0;
    }
    const GameData data = bank->GameSaveData();
    std::int32_t open = 0;
    for (const MapLevelConfig& world : bank->GameLevels()) {
        // A configured world with no record in the save is not counted, whatever the bank says
        // about its lock.
        const bool saved =
            std::any_of(data.Levels.begin(), data.Levels.end(),
                        [&](const GameData::LevelData& level) { return level.LevelID == world.levelName; });
        if (saved && !bank->IsWorldLocked(world, data)) {
            ++open;
        }
    }
    return open;
}

std::vector<MapLevelConfig> UISecretMenu::getAllMap() const {
    const auto* bank = ResourcesBank::Instance();
    return bank != nullptr ? bank->GameLevels() : std::vector<MapLevelConfig>{};
}

// Rewrites the records of the named worlds inside the caller's data and returns that same object;
// nothing is saved here. Names that the bank does not know are ignored.
GameData& UISecretMenu::setLevelUnlock(GameData& data, const std::vector<MapLevelConfig>& worlds,
                                       bool unlocked) const {
    for (const MapLevelConfig& world : getAllMap()) {
        const bool named = std::any_of(worlds.begin(), worlds.end(), [&](const MapLevelConfig& w) {
            return w.levelName == world.levelName;
        });
        const auto record =
            std::find_if(data.Levels.begin(), data.Levels.end(),
                         [&](const GameData::LevelData& level) { return level.LevelID == world.levelName; });
        // Records are replaced but not created, so a world missing from the save stays missing.
        if (!named || record == data.Levels.end()) {
            continue;
        }
        // Starts from an empty record, so earlier counts and masks of the world are dropped, not
        // added to.
        GameData::LevelData rewritten;
        rewritten.LevelID = world.levelName;
        const auto& masks = world.levelConfig.Masks();
        // One count per mask, in the configuration's order, and its ID in one of the two lists.
        // Three masks unlocked give counts 1, 1, 1 and three available IDs; locked, they give 0,
        // 0, 0 and three unavailable ones.
        for (const auto& mask : masks) {
            rewritten.MaskCount.push_back(unlocked ? 1 : 0);
            (unlocked ? rewritten.AvailableMasks : rewritten.UnavailableMasks).push_back(mask->ID());
        }
        // A world without masks, and one being locked, keep the default finished-game counts of
        // the fresh record.
        if (!masks.empty() && unlocked) {
            rewritten.NbFinishedGame = FinishedGamesOfACompletedWorld;
            rewritten.NbFinishedGameWithMask = FinishedGamesOfACompletedWorld;
        }
        *record = std::move(rewritten);
    }
    return data;
}

// Moves the number of open worlds by step and rewrites the progress to match. With 6 worlds and 3
// open, a step of 1 makes the target 4: the first 3 are completed and the fourth is announced as
// new.
void UISecretMenu::setLevelUnlocked(std::int32_t step) {
    auto* bank = ResourcesBank::Instance();
    if (bank == nullptr) {
        MobileDebugView::LogWarning("UISecretMenu: no game save to open worlds in");
        return;
    }
    const std::vector<MapLevelConfig> worlds = getAllMap();
    const std::int64_t target = static_cast<std::int64_t>(step) + checkLevelUnlock();
    // Past the last world the save is untouched and only the label changes. Together with the test
    // below, this keeps the target between 1 and the number of worlds, so the index used further
    // down is valid.
    if (target > static_cast<std::int64_t>(worlds.size())) {
        Show(levelText, AllWorldsText);
        return;
    }
    if (target <= 0) {
        return;
    }
    // The world after the last completed one opens too, so one world open means none completed.
    const auto completed = static_cast<std::size_t>(target - 1);
    GameData data = bank->GameSaveData();
    // Everything is locked first and the leading worlds completed after that; the other way round
    // would wipe them again. This is also what makes a negative step work.
    setLevelUnlock(data, worlds, false);
    setLevelUnlock(data, std::vector<MapLevelConfig>(worlds.begin(), worlds.begin() + completed), true);
    bank->SetGameSaveData(data);
    auto& settings = GetEngine().Settings();
    if (completed > 0) {
        // Names the first world after the completed ones, when stepping down as well as up.
        settings.SetString(ResourcesBank::NewWorldUnlockedKey, worlds[completed].levelName);
    } else {
        // No world is newly open: the map has no unlock to play.
        settings.DeleteKey(ResourcesBank::NewWorldUnlockedKey);
    }
    // Counted afresh from the saved data, so the label shows what the bank considers open and not
    // the target.
    Show(levelText, std::to_string(checkLevelUnlock()));
}

void UISecretMenu::askCreateGameData() {
    const auto popup = confirmPopup.lock();
    if (!popup) {
        MobileDebugView::LogWarning(
            "UISecretMenu: no popup to confirm the fake progress in; nothing written");
        return;
    }
    // A plain pointer, since the callbacks are handed to the popup itself and a shared one would
    // have it hold itself.
    TovixCore::ChoicePopup* shown = popup.get();
    // The menu may be gone by the time an option is pressed; the confirm option then closes the
    // popup and writes nothing.
    const auto self = WeakFromThis<UISecretMenu>();
    popup->Show(
        FakeProgressTitleKey, FakeProgressContentKey,
        TovixCore::ChoicePopup::PopupOptionDescriptor(FakeProgressCancelKey, [shown] { shown->Cancel(); }),
        TovixCore::ChoicePopup::PopupOptionDescriptor(FakeProgressConfirmKey, [shown, self] {
            // The popup is closed before the data is made, so it goes away even when
            // createGameData turns back for want of a service.
            shown->Cancel();
            if (const auto menu = self.lock()) {
                menu->createGameData();
            }
        }));
}

void UISecretMenu::createGameData() {
    const auto* profiles = Profiles();
    // Everything is checked before the first write, so a missing service cannot leave some
    // profiles with new progress and others without.
    if (!gameDataUtils_ || !appDataStore_ || !converter_ || profiles == nullptr) {
        MobileDebugView::LogWarning(
            "UISecretMenu: the fake progress needs its stores and the profiles; nothing written");
        return;
    }
    // Each profile's progress is fetched from the mock store, converted to the game's format and
    // saved for that profile. An absent list writes nothing.
    if (const auto list = profiles->Profiles()) {
        for (const auto& profile : *list) {
            gameDataUtils_->SaveGameData(profile, converter_->ToGameData(appDataStore_->Fetch(profile)));
        }
    }
    // The labels are read again from the bank, since the current child may be among the profiles
    // just written.
    ShowProgress();
}

} // namespace TovixApp
