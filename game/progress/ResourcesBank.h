#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bridge/ar/ARBackground.h"
#include "bridge/ar/ARFX.h"
#include "bridge/ar/ARItem.h"
#include "bridge/ar/ARMasks.h"
#include "engine/container/IInjectable.h"
#include "engine/scene/Component.h"
#include "game/progress/GameData.h"
#include "game/progress/GameProgress.h"
#include "game/progress/LevelConfig.h"
#include "game/progress/MapLevelConfig.h"
#include "game/stores/IExternalAppDataStore.h"
#include "game/stores/IGameDataUtilsSave.h"

namespace Havlora {

class GameDataBuilder;
class GameProgressConverter;
class IConnectionStatus;
class IGameProgressStore;
class ILogger;
class IProfilesProvider;
class LegacyUnlockedItemsComputer;
class ProfileFinder;
class ProfilePersistentDataManager;
class ProgressDataMigration;
class UnlockedItemsComputer;
class WorldConfigRepository;

// The one way in to the current child's game save: world locks, the boss schedule, won and
// bought items and the shop lists. Nothing is held between calls: each query loads the save
// afresh and each change saves it at once. One per run: the first copy is the instance and is
// kept across scene loads; a later copy destroys its own scene object.
class ResourcesBank : public engine::Component, public engine::IInjectable {
public:
    using Masks_t = Havlora::LevelConfig::Masks_t;
    using Backgrounds_t = Havlora::LevelConfig::Backgrounds_t;
    using FX_t = Havlora::LevelConfig::FX_t;
    // Worlds in order, each with a flag; readers take the entries whose flag is false.
    using PhotoBoothLevels = std::vector<std::pair<MapLevelConfig, bool>>;

    static constexpr const char* QuarnelMaskName = "SHOP_MASK_QUARNEL";
    static constexpr const char* NewWorldUnlockedKey = "newWorldUnlocked";
    static constexpr const char* ShopTitleKey = "Shop_title";
    static constexpr const char* tag = "ResourcesBank";

    // Set by whoever builds the scene, from the level list, before the object wakes (an active
    // object wakes as the component is added: pass them to the constructor, or add it inactive).
    std::vector<MapLevelConfig> Levels;
    Havlora::LevelConfig shopConfig;

    ResourcesBank();
    ResourcesBank(std::vector<MapLevelConfig> levels, Havlora::LevelConfig shop);
    ~ResourcesBank() override;

    // The live facade; null before the first copy wakes and once it is gone.
    static ResourcesBank* Instance() { return instance_; }

    void Inject(const engine::Container& container) override;
    // Composes the stores over these services, then migrates the profiles' old local files.
    void InjectBindings(std::shared_ptr<IExternalAppDataStore<GameProgress>> externalAppDataStore,
                        std::shared_ptr<const IConnectionStatus> connectionStatus,
                        std::shared_ptr<const WorldConfigRepository> worldConfigRepository,
                        std::shared_ptr<const UnlockedItemsComputer> unlockedItemsComputer,
                        std::shared_ptr<ProfilePersistentDataManager> profileData,
                        std::shared_ptr<const ProfileFinder> finder,
                        std::shared_ptr<const IProfilesProvider> profilesProvider,
                        std::shared_ptr<IGameDataUtilsSave<GameData>> gameDataUtils,
                        std::shared_ptr<ProgressDataMigration> dataMigration,
                        std::shared_ptr<ILogger> logger);

    // Load, save and the current profile. Every operation that needs the save raises
    // std::logic_error before the facade is injected.
    const std::vector<MapLevelConfig>& GameLevels() const { return Levels; }
    // The world selected for play; none only without configured worlds.
    const std::optional<MapLevelConfig>& WorldConfig() const { return worldConfig_; }
    void SetWorldConfig(std::optional<MapLevelConfig> world) { worldConfig_ = std::move(world); }
    // The selected world's content; std::logic_error when none is selected.
    const Havlora::LevelConfig& LevelConfig() const;

    // A current profile is held, local or remote.
    bool IsConnected() const;
    // The current profile's decimal id, or "offlinedata".
    std::string CurrentProfileIDOrDefault() const;

    GameData LoadForCurrentProfile();
    // A new, complete save on every call.
    GameData LoadForProfile(const std::string& profileID);
    GameProgress LoadProgressForProfile(const std::string& profileID);
    void SaveForCurrentProfile(const GameData& data);
    void SaveForProfile(const GameData& data, const std::string& profileID);
    void SaveProgressForProfile(const GameProgress& progress, const std::string& profileID);
    GameData GameSaveData() { return LoadForCurrentProfile(); }
    void SetGameSaveData(const GameData& data) { SaveForCurrentProfile(data); }
    // The games the current profile has finished, over every world.
    std::int32_t NbGamesPlayed();

    std::vector<std::shared_ptr<const ARItem>> GetAllARItems();
    Masks_t GlobalUnlockedMasks();
    Backgrounds_t GlobalUnlockedBackgrounds();
    FX_t GlobalUnlockedFXs();
    Masks_t GlobalUnlockedMaskInShop();
    Backgrounds_t GlobalUnlockedBackgroundInShop();
    FX_t GlobalUnlockedFxInShop();

    // World locks, boss schedule and unlocks.
    bool IsWorldLock(const MapLevelConfig& world);
    // std::out_of_range for a world that the save does not list.
    bool IsWorldLocked(const MapLevelConfig& world, const GameData& data) const;
    bool CheckIfGameIsFinished(const GameData& data) const;
    bool CanAddBoss(const GameData& data) const;
    // A mask of the selected world won; an id the world does not list is logged and ignored.
    void UnlockMask(const std::shared_ptr<const ARMasks>& mask);
    void UnlockMaskShop(const std::shared_ptr<const ARMasks>& mask);
    void UnlockBackground(const std::shared_ptr<const ARBackground>& background);
    void UnlockFX(const std::shared_ptr<const ARFX>& effect);
    std::string GetWorldNameByMask(const std::shared_ptr<const ARMasks>& mask, const GameData& data) const;
    Masks_t GetAllMaskByLevel(bool force);

    // Shop lists, each a new list on every call.
    Masks_t GetAllMasks();
    Masks_t GetAllMyMasks();
    Masks_t GetAllMaskShop();
    Backgrounds_t GetAllBgs();
    Backgrounds_t GetAllMyBgs();
    Backgrounds_t GetAllBGShop();
    const FX_t& GetAllFXShop() const { return shopConfig.FX(); }
    std::vector<std::string> GetUnlockedMaskNamesInShop();
    PhotoBoothLevels getUnlockLevelsForPhotoBooth();
    PhotoBoothLevels getUnlockLevelsForPhotoBooth(const GameData& data) const;
    PhotoBoothLevels getAllLevelsForPhotoBooth();
    PhotoBoothLevels getAllLevelsForPhotoBooth(const GameData& data) const;
    std::int32_t GetBkgCount();
    std::int32_t GetFxCount();

    Masks_t SortMaskArrayByFilters(bool owned, bool locked, bool notOwned, bool isNew);
    Backgrounds_t SortBackgroundArrayByFilter(bool owned, bool locked, bool notOwned, bool isNew);
    std::int32_t GetNumberNewMask();
    std::int32_t GetNumberNewBackground(const std::shared_ptr<const ARBackground>& background);

    // Purchases with diamonds.
    bool CanBuyItem(const ARItem& item);
    // Checks nothing: the caller makes sure the diamonds cover the price.
    void SpendMoney(std::int32_t price);
    // One load, one check and one save: false, with nothing spent, for none, an item not for
    // sale (or already owned), no current profile, too few diamonds or a save that fails (logged).
    // Otherwise the price is spent and the item owned in the same save.
    bool RequestMaskPurchase(const std::shared_ptr<const ARMasks>& mask);
    void BuyMask(const std::shared_ptr<const ARMasks>& mask);
    // As RequestMaskPurchase.
    bool RequestBackgroundPurchase(const std::shared_ptr<const ARBackground>& background);
    void BuyBackground(const std::shared_ptr<const ARBackground>& background);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Injected or built at injection; all null before.
    struct Services {
        std::shared_ptr<const IConnectionStatus> connectionStatus;
        std::shared_ptr<const IProfilesProvider> profilesProvider;
        std::shared_ptr<IExternalAppDataStore<GameProgress>> externalAppDataStore;
        std::shared_ptr<const LegacyUnlockedItemsComputer> LegacyUnlockedItems;
        std::shared_ptr<const GameDataBuilder> gameDataBuilder;
        std::shared_ptr<const GameProgressConverter> progressConverter;
        std::shared_ptr<IGameProgressStore> gameProgress;
        std::shared_ptr<ProfilePersistentDataManager> playerPrefs;
        std::shared_ptr<const ProfileFinder> profileFinder;
        std::shared_ptr<ILogger> logger;
    };

    const Services& Injected() const;
    void MigrateData(const IProfilesProvider& profilesProvider, IGameDataUtilsSave<GameData>& gameDataUtils,
                     ProgressDataMigration& dataMigration);
    std::shared_ptr<Profile> FindProfile(const std::string& profileID) const;
    bool IsViewed(const ARItem& item) const;
    // Moves a shop item from the offered to the owned lists of the save; saves nothing.
    static void AcquireShopMask(GameData& data, const std::string& id);
    static void AcquireShopBackground(GameData& data, const std::string& id);
    // False, logged, when the save fails: then nothing of the purchase is stored.
    bool SavePurchase(const GameData& data, const std::string& itemID);
    template <class Item>
    std::vector<std::shared_ptr<const Item>>
    SortByFilter(const std::vector<std::shared_ptr<const Item>>& owned,
                 const std::vector<std::shared_ptr<const Item>>& all, bool ownedFlag, bool lockedFlag,
                 bool notOwnedFlag, bool newFlag);

    static inline ResourcesBank* instance_ = nullptr; // non-owning: the first live copy

    std::optional<MapLevelConfig> worldConfig_;
    Services services_;
};

} // namespace Havlora
