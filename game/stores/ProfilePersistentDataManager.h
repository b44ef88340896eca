#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bridge/brushing/Brushing.h"
#include "engine/json/Json.h"
#include "game/stores/IPersistentPrefs.h"

namespace Havlora {

// Whether a profile has seen a shop item. Anything stored but ItemViewed reads as NewItem.
enum class NotifStatus : std::int32_t { NewItem = 0, ItemViewed = 1 };

// The small per-profile facts kept in the settings: tutorial flags, last brushing date, shop
// and gallery notifications, brushings made offline. A per-profile key is a fixed name followed
// directly by the profile id text (Profile::GetID). Every instance over the same store sees the
// same data.
class ProfilePersistentDataManager {
public:
    struct LocalBrushingList {
        std::vector<Brushing> listLocalBrushing;

        void Add(Brushing brushing) { listLocalBrushing.push_back(std::move(brushing)); }
        bool operator==(const LocalBrushingList&) const = default;
    };

    // The ids of every item of the game save, whose seen states move with a transfer.
    using ItemIDsSource = std::function<std::vector<std::string>()>;

    static constexpr const char* NeverBrushed = "01/01/2000";

    static constexpr const char* MapFirstTutoKey = "tutoDisplay";
    static constexpr const char* MapSecondTutoKey = "tutoSecondGameDisplay";
    static constexpr const char* EndBrushingTutoKey = "tutoGameEndDisplay";
    static constexpr const char* LastBrushKey = "lastBrush";
    static constexpr const char* PictureNotificationKey = "Gallery";
    static constexpr const char* MustDisplayFirstItemKey = "MustDisplayFirstItemInShop";
    static constexpr const char* AlreadyDisplayFirstItemKey = "AlreadyDisplayFirstShoptItem";
    static constexpr const char* LocalBrushingKey = "LocalBrushing";
    // Where an unreadable brushing list is moved, so nothing overwrites it: this name + id, then
    // with ".2", ".3", ... after it when earlier copies are there.
    static constexpr const char* UnreadableLocalBrushingKey = "LocalBrushingUnreadable";
    static constexpr const char* FocusStartGameKey = "focusStartGame";
    static constexpr const char* BrushWithoutConsentKey = "brushWithoutConsent";
    static constexpr const char* FavoriteColorKey = "FavoriteColor";
    static constexpr const char* LocalAccountKey = "LocalAccount";
    static constexpr const char* FirstNameKey = "FirstName";
    static constexpr const char* AgeKey = "Age";
    static constexpr const char* PictureKey = "Picture";
    static constexpr const char* MaleKey = "Male";

    // Without an item source, a transfer moves no item states.
    explicit ProfilePersistentDataManager(std::shared_ptr<IPersistentPrefs> prefs, ItemIDsSource items = {});

    void SetEndBrushingTutoViewed(const std::string& profileID, bool value);
    bool GetEndBrushingTutoViewed(const std::string& profileID);
    void SetMapFirstTutoViewed(const std::string& profileID, bool value);
    bool GetMapFirstTutoViewed(const std::string& profileID);
    void SetMapSecondTutoViewed(const std::string& profileID, bool value);
    bool GetMapSecondTutoViewed(const std::string& profileID);

    // One global colour for every profile; the id is not used. Empty when never set.
    void SetFavoriteColor(const std::string& profileID, const std::string& colorName);
    std::string GetFavoriteColor(const std::string& profileID);

    // "day/month/year", stored as given.
    void SetLastBrush(const std::string& profileID, const std::string& date);
    // NeverBrushed when missing or empty.
    std::string GetLastBrush(const std::string& profileID);
    bool HasAlreadyBrushed(const std::string& profileID);

    void SetPictureNotificationCount(const std::string& profileID, int nb);
    int GetPictureNotificationCount(const std::string& profileID);
    void SetShopItemNotificationStatus(const std::string& itemID, const std::string& profileID,
                                       NotifStatus status);
    NotifStatus GetShopItemNotificationStatus(const std::string& itemID, const std::string& profileID);
    int GetMustDisplayFirstItemInShop(const std::string& profileID);
    void SetMustDisplayFirstItemInShop(const std::string& profileID, int value);
    int GetAlreadyDisplayFirstShoptItem(const std::string& profileID);
    void SetAlreadyDisplayFirstShoptItem(const std::string& profileID, int value);

    // A stored list that cannot be read is logged and moved to the first free key of
    // UnreadableLocalBrushingKey + id, and reads as empty: a damaged list never stops a game's end or the
    // transfer.
    void AddLocalBrushing(const std::string& profileID, const Brushing& brushing);
    LocalBrushingList GetLocalBrushings(const std::string& profileID);
    void CleanLocalBrushings(const std::string& profileID);

    // Copies the keys that the source holds; a missing source key, a 0 or an empty date never
    // replaces a value the destination holds. Then cleans the source's notification totals.
    void TransferPrefsBetween(const std::string& fromProfile, const std::string& toProfile);
    void CleanNotifications(const std::string& ID);
    // Forgets the offline local account and resets the keys of the no-profile id.
    void ResetSaveData();

    static std::string ShopItemKey(const std::string& itemID, const std::string& profileID);

private:
    void SetFlag(const char* name, const std::string& profileID, bool value);
    bool GetFlag(const char* name, const std::string& profileID);
    void CopyInt(const std::string& from, const std::string& to);
    std::string FreeUnreadableBrushingsKey(const std::string& profileID);

    std::shared_ptr<IPersistentPrefs> prefs;
    ItemIDsSource items_;
};

TOVIX_JSON_RECORD(ProfilePersistentDataManager::LocalBrushingList, listLocalBrushing)

} // namespace Havlora
