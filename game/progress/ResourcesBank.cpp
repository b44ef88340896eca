/*
 * Carries the save facade from waking, through injection, to loads and saves. Awake settles which
 * copy is the instance and selects a world; InjectBindings composes the stores and converters into
 * services_ and then migrates old local files. A load goes from profile id to profile, to the
 * stored GameProgress, and through the converter and the builder to a GameData; a save takes the
 * converter the other way. The unlocked-item queries each start from such a load. Calls that reach
 * the save pass through Injected(), which throws until the services are in place.
 */
#include "game/progress/ResourcesBank.h"

#include <numeric>
#include <stdexcept>

#include "bridge/backend/IConnectionStatus.h"
#include "bridge/backend/IProfilesProvider.h"
#include "bridge/profiles/ProfileFinder.h"
#include "core/logging/Logger.h"
#include "engine/Engine.h"
#include "engine/container/Container.h"
#include "engine/scene/SceneObject.h"
#include "game/profiles/TovixProfile.h"
#include "game/progress/GameDataBuilder.h"
#include "game/progress/GameProgressConverter.h"
#include "game/progress/LegacyUnlockedItemsComputer.h"
#include "game/progress/UnlockedItemsComputer.h"
#include "game/progress/WorldConfigRepository.h"
#include "game/stores/GameDataUtilsSave.h"
#include "game/stores/GameProgressStore.h"
#include "game/stores/IGameProgressStore.h"
#include "game/stores/LocalGameProgressStore.h"
#include "game/stores/ProfilePersistentDataManager.h"
#include "game/stores/ProgressDataMigration.h"
#include "game/stores/VessaPrefs.h"

namespace Havlora {

ResourcesBank::ResourcesBank() = default;

ResourcesBank::ResourcesBank(std::vector<MapLevelConfig> levels, Havlora::LevelConfig shop)
    : Levels(std::move(levels)), shopConfig(std::move(shop)) {}

ResourcesBank::~ResourcesBank() {
    // Never leave a dangling instance, even when the component goes without OnDestroy.
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

void ResourcesBank::Awake() {
    // A later copy leaves before it touches instance_ or selects a world, so the first copy's
    // state stays as it was.
    if (instance_ != nullptr && instance_ != this) {
        GetEngine().Destroy(Object());
        return;
    }
    instance_ = this;
    GetEngine().Scenes().KeepAcrossLoads(Object());
    if (Levels.empty()) {
        worldConfig_.reset();
    } else {
        // The selection is a copy of the first world, so later edits to Levels do not reach it.
        worldConfig_ = Levels.front();
    }
}

// The check matters for a later copy that Awake destroys: its end must not clear the pointer to
// the first one.
void ResourcesBank::OnDestroy() {
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

void ResourcesBank::Inject(const engine::Container& container) {
    container.Invoke(*this, &ResourcesBank::InjectBindings);
}

void ResourcesBank::InjectBindings(std::shared_ptr<IExternalAppDataStore<GameProgress>> externalAppDataStore,
                                   std::shared_ptr<const IConnectionStatus> connectionStatus,
                                   std::shared_ptr<const WorldConfigRepository> worldConfigRepository,
                                   std::shared_ptr<const UnlockedItemsComputer> unlockedItemsComputer,
                                   std::shared_ptr<ProfilePersistentDataManager> profileData,
                                   std::shared_ptr<const ProfileFinder> finder,
                                   std::shared_ptr<const IProfilesProvider> profilesProvider,
                                   std::shared_ptr<IGameDataUtilsSave<GameData>> gameDataUtils,
                                   std::shared_ptr<ProgressDataMigration> dataMigration,
                                   std::shared_ptr<ILogger> logger) {
    // Every service is checked before any is stored or moved from, so a missing one leaves
    // services_ as it was.
    if (!externalAppDataStore || !connectionStatus || !worldConfigRepository || !unlockedItemsComputer ||
        !profileData || !finder || !profilesProvider || !gameDataUtils || !dataMigration || !logger) {
        throw std::invalid_argument("ResourcesBank::InjectBindings: a service is missing");
    }
    // Composed in a local and assigned in one go, so an exception while the parts are being built
    // leaves no half-filled services_. The parameters are moved from only at their last use;
    // profilesProvider is not moved, because the migration below still reads it.
    Services composed;
    composed.connectionStatus = connectionStatus;
    composed.profilesProvider = profilesProvider;
    composed.LegacyUnlockedItems = std::make_shared<const LegacyUnlockedItemsComputer>(Levels, shopConfig);
    composed.gameDataBuilder = std::make_shared<const GameDataBuilder>(Levels, shopConfig);
    composed.progressConverter = std::make_shared<const GameProgressConverter>(
        std::move(worldConfigRepository), std::move(unlockedItemsComputer));
    composed.externalAppDataStore = externalAppDataStore;

    // The facade keeps a store of its own, over the engine's settings and the local files.
    auto prefs = std::make_shared<VessaPrefs>(GetEngine());
    // Separate from the gameDataUtils parameter, which serves only the migration's check for
    // existing files.
    auto localFiles = std::make_shared<GameDataUtilsSave<GameData>>(GetEngine());
    auto localStore =
        std::make_shared<LocalGameProgressStore>(prefs, localFiles, composed.progressConverter, logger);
    composed.gameProgress = std::make_shared<GameProgressStore>(
        std::move(externalAppDataStore), std::move(connectionStatus), std::move(localStore));

    composed.playerPrefs = std::move(profileData);
    composed.profileFinder = std::move(finder);
    composed.logger = std::move(logger);
    services_ = std::move(composed);

    // Must come after services_ is assigned, because MigrateData logs through services_.logger.
    MigrateData(*profilesProvider, *gameDataUtils, *dataMigration);
}

void ResourcesBank::MigrateData(const IProfilesProvider& profilesProvider,
                                IGameDataUtilsSave<GameData>& gameDataUtils,
                                ProgressDataMigration& dataMigration) {
    int migrated = 0;
    // Without a profile list the loop runs over an empty one. value_or returns its result by
    // value, so the list lives as long as the loop.
    for (const auto& profile : profilesProvider.Profiles().value_or(ProfileList{})) {
        // Only profiles that have a local game data file are migrated; null entries are skipped
        // before the file check.
        if (profile == nullptr || !gameDataUtils.GameDataFileExists(profile)) {
            continue;
        }
        // A profile of another type is still migrated, with an empty colour.
        const auto* tovixProfile = dynamic_cast<const TovixProfile*>(profile.get());
        const std::string colour = tovixProfile != nullptr ? tovixProfile->FavoriteColor() : std::string();
        dataMigration.MigrateLocalProgressOfRemoteProfile(profile, colour);
        // Counts the profiles handed to the migration. Of three entries, one null and one without
        // a file, the count is 1.
        ++migrated;
    }
    if (migrated == 0) {
        services_.logger->Log(LogLevel::Info, tag, "No data needed to be migrated", {});
    } else {
        services_.logger->Log(LogLevel::Info, tag, "The data of {0} accounts has been migrated",
                              {std::to_string(migrated)});
    }
}

const ResourcesBank::Services& ResourcesBank::Injected() const {
    // gameProgress stands for the whole set: services_ is replaced as a unit, and a finished set
    // has this store.
    if (services_.gameProgress == nullptr) {
        throw std::logic_error("ResourcesBank: used before its services were injected");
    }
    return services_;
}

const Havlora::LevelConfig& ResourcesBank::LevelConfig() const {
    if (!worldConfig_) {
        throw std::logic_error("ResourcesBank::LevelConfig: no world is selected");
    }
    // The reference points into worldConfig_, so do not keep it across SetWorldConfig or a new
    // Awake.
    return worldConfig_->levelConfig;
}

// Unlike the calls that go through Injected(), this may be asked before injection and then answers
// false.
bool ResourcesBank::IsConnected() const {
    return services_.connectionStatus != nullptr && services_.connectionStatus->HasProfile();
}

std::string ResourcesBank::CurrentProfileIDOrDefault() const {
    return Profile::GetID(Injected().profilesProvider->CurrentProfile());
}

std::shared_ptr<Profile> ResourcesBank::FindProfile(const std::string& profileID) const {
    return Injected().profileFinder->GetProfileFromID(profileID);
}

GameData ResourcesBank::LoadForCurrentProfile() {
    return LoadForProfile(CurrentProfileIDOrDefault());
}

// The stored progress is converted first and completed second, since the builder works on
// GameData. The profile found for the id goes to Fetch unchecked.
GameData ResourcesBank::LoadForProfile(const std::string& profileID) {
    const Services& injected = Injected();
    const GameProgress progress = injected.gameProgress->Fetch(FindProfile(profileID));
    return injected.gameDataBuilder->InitializeGameDataIfNecessary(
        injected.progressConverter->ToGameData(progress));
}

// Returns the progress as fetched, without the conversion and completion that LoadForProfile adds.
GameProgress ResourcesBank::LoadProgressForProfile(const std::string& profileID) {
    return Injected().gameProgress->Fetch(FindProfile(profileID));
}

// The current profile is looked up at the time of the call. To write back to the profile a save
// was loaded from, even if the current one has changed since, pass its id to SaveForProfile.
void ResourcesBank::SaveForCurrentProfile(const GameData& data) {
    SaveForProfile(data, CurrentProfileIDOrDefault());
}

void ResourcesBank::SaveForProfile(const GameData& data, const std::string& profileID) {
    const Services& injected = Injected();
    injected.gameProgress->Save(FindProfile(profileID), injected.progressConverter->ToGameProgress(&data));
}

void ResourcesBank::SaveProgressForProfile(const GameProgress& progress, const std::string& profileID) {
    Injected().gameProgress->Save(FindProfile(profileID), progress);
}

std::int32_t ResourcesBank::NbGamesPlayed() {
    const GameData data = LoadForCurrentProfile();
    // Worlds with 2, 0 and 3 finished games give 5; a save without worlds gives 0.
    return std::accumulate(
        data.Levels.begin(), data.Levels.end(), std::int32_t{0},
        [](std::int32_t sum, const GameData::LevelData& level) { return sum + level.NbFinishedGame; });
}

// The result holds masks first, then backgrounds, then effects.
std::vector<std::shared_ptr<const ARItem>> ResourcesBank::GetAllARItems() {
    std::vector<std::shared_ptr<const ARItem>> items;
    // GetAllMasks returns a fresh list, so its pointers can be moved out; the same holds for the
    // backgrounds below.
    for (auto& mask : GetAllMasks()) {
        items.push_back(std::move(mask));
    }
    for (auto& background : GetAllBgs()) {
        items.push_back(std::move(background));
    }
    // This list is shopConfig's own, returned by reference, so its pointers are copied and the
    // shop keeps its effects.
    for (const auto& effect : GetAllFXShop()) {
        items.push_back(effect);
    }
    return items;
}

// This and the five queries below load the save anew on each call, so two lists taken in a row can
// differ if a save comes between them.
ResourcesBank::Masks_t ResourcesBank::GlobalUnlockedMasks() {
    return Injected().LegacyUnlockedItems->GetAllUnlockedMasks(LoadForCurrentProfile());
}

ResourcesBank::Backgrounds_t ResourcesBank::GlobalUnlockedBackgrounds() {
    return Injected().LegacyUnlockedItems->UnlockedBackGrounds(LoadForCurrentProfile());
}

ResourcesBank::FX_t ResourcesBank::GlobalUnlockedFXs() {
    return Injected().LegacyUnlockedItems->UnlockedFXs(LoadForCurrentProfile());
}

ResourcesBank::Masks_t ResourcesBank::GlobalUnlockedMaskInShop() {
    return Injected().LegacyUnlockedItems->UnlockedShopMasks(LoadForCurrentProfile());
}

ResourcesBank::Backgrounds_t ResourcesBank::GlobalUnlockedBackgroundInShop() {
    return Injected().LegacyUnlockedItems->UnlockedShopBackgrounds(LoadForCurrentProfile());
}

ResourcesBank::FX_t ResourcesBank::GlobalUnlockedFxInShop() {
    return Injected().LegacyUnlockedItems->UnlockedShopFXs(LoadForCurrentProfile());
}

} // namespace Havlora
