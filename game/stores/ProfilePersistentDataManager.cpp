/*
 * Maps facts about a profile to settings keys, mostly a fixed name followed by the profile id.
 * Flags and statuses are kept as integers, the last brushing as text and the offline brushings as
 * one JSON list. Setters and getters share the same key builders, so a changed key format loses
 * what was stored under the old one. A transfer copies keys to another id and then deletes the
 * source's notification counters; a reset clears the global profile keys and those of the offline
 * id.
 */
#include "game/stores/ProfilePersistentDataManager.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "bridge/backend/HavloraBackendConnector.h"
#include "bridge/profiles/Profile.h"
#include "core/logging/MobileDebugView.h"

namespace Havlora {

namespace {

// The photobooth counters put the profile id between prefix and suffix: for profile "42" the mask
// counter is "PHOTOBOOTH_42_mask".
constexpr const char* PhotoboothPrefix = "PHOTOBOOTH_";
constexpr std::array<const char*, 3> PhotoboothSuffixes{"_mask", "_bkg", "_fx"};
// These two take the id at the end, as in "GALLERY_42" and "SHOP_42".
constexpr const char* GalleryTotalPrefix = "GALLERY_";
constexpr const char* ShopTotalPrefix = "SHOP_";
// Only copied by the transfer and deleted by the reset; nothing writes them any more.
constexpr const char* BrushesOfDayKey = "nbBrushOfDay";
constexpr const char* BrushDayKey = "brushDay";
constexpr const char* BrushMonthKey = "brushMonth";

using Manager = ProfilePersistentDataManager;

// No separator is added, so a name has to carry its own: "brushDay" and "7" give "brushDay7",
// "SHOP_" and "7" give "SHOP_7".
std::string Key(const char* name, const std::string& profileID) {
    return name + profileID;
}

std::string PhotoboothKey(const std::string& profileID, const char* suffix) {
    return PhotoboothPrefix + profileID + suffix;
}

} // namespace

ProfilePersistentDataManager::ProfilePersistentDataManager(std::shared_ptr<IPersistentPrefs> prefs,
                                                           ItemIDsSource items)
    : prefs(std::move(prefs)), items_(std::move(items)) {
    // Only the prefs are required. The item source may be left unset; the transfer then skips the
    // shop item statuses.
    if (this->prefs == nullptr) {
        throw std::invalid_argument("ProfilePersistentDataManager: no prefs");
    }
}

std::string ProfilePersistentDataManager::ShopItemKey(const std::string& itemID,
                                                      const std::string& profileID) {
    // Item "hat" of profile "42" is kept under "checkShop_hat_42".
    return "checkShop_" + itemID + "_" + profileID;
}

// ---- tutorial flags ----

void ProfilePersistentDataManager::SetFlag(const char* name, const std::string& profileID, bool value) {
    prefs->SetInt(Key(name, profileID), value ? 1 : 0);
}

bool ProfilePersistentDataManager::GetFlag(const char* name, const std::string& profileID) {
    // Only an exact 1 counts as set; a different number reads as false.
    return prefs->GetInt(Key(name, profileID)) == 1;
}

void ProfilePersistentDataManager::SetEndBrushingTutoViewed(const std::string& profileID, bool value) {
    SetFlag(EndBrushingTutoKey, profileID, value);
}

bool ProfilePersistentDataManager::GetEndBrushingTutoViewed(const std::string& profileID) {
    return GetFlag(EndBrushingTutoKey, profileID);
}

void ProfilePersistentDataManager::SetMapFirstTutoViewed(const std::string& profileID, bool value) {
    SetFlag(MapFirstTutoKey, profileID, value);
}

bool ProfilePersistentDataManager::GetMapFirstTutoViewed(const std::string& profileID) {
    return GetFlag(MapFirstTutoKey, profileID);
}

void ProfilePersistentDataManager::SetMapSecondTutoViewed(const std::string& profileID, bool value) {
    SetFlag(MapSecondTutoKey, profileID, value);
}

bool ProfilePersistentDataManager::GetMapSecondTutoViewed(const std::string& profileID) {
    return GetFlag(MapSecondTutoKey, profileID);
}

// ---- colour and last brushing ----

void ProfilePersistentDataManager::SetFavoriteColor(const std::string&, const std::string& colorName) {
    // The id is ignored: there is one colour for all profiles, under the same key that the local
    // profile uses. That is why the transfer has no colour to copy.
    prefs->SetString(FavoriteColorKey, colorName);
}

std::string ProfilePersistentDataManager::GetFavoriteColor(const std::string&) {
    return prefs->GetString(FavoriteColorKey);
}

void ProfilePersistentDataManager::SetLastBrush(const std::string& profileID, const std::string& date) {
    prefs->SetString(Key(LastBrushKey, profileID), date);
}

std::string ProfilePersistentDataManager::GetLastBrush(const std::string& profileID) {
    std::string date = prefs->GetString(Key(LastBrushKey, profileID));
    // An empty date is reported as NeverBrushed, so callers get a non-empty marker to compare
    // with, as HasAlreadyBrushed does.
    return date.empty() ? std::string(NeverBrushed) : date;
}

bool ProfilePersistentDataManager::HasAlreadyBrushed(const std::string& profileID) {
    return GetLastBrush(profileID) != NeverBrushed;
}

// ---- notifications ----

void ProfilePersistentDataManager::SetPictureNotificationCount(const std::string& profileID, int nb) {
    prefs->SetInt(Key(PictureNotificationKey, profileID), nb);
}

int ProfilePersistentDataManager::GetPictureNotificationCount(const std::string& profileID) {
    return prefs->GetInt(Key(PictureNotificationKey, profileID));
}

void ProfilePersistentDataManager::SetShopItemNotificationStatus(const std::string& itemID,
                                                                 const std::string& profileID,
                                                                 NotifStatus status) {
    // The enum's number is what gets stored, so renumbering NotifStatus would change the meaning
    // of existing settings.
    prefs->SetInt(ShopItemKey(itemID, profileID), static_cast<int>(status));
}

NotifStatus ProfilePersistentDataManager::GetShopItemNotificationStatus(const std::string& itemID,
                                                                        const std::string& profileID) {
    // Any value other than ItemViewed, even one that matches no status, reads as a new item.
    return prefs->GetInt(ShopItemKey(itemID, profileID)) == static_cast<int>(NotifStatus::ItemViewed)
               ? NotifStatus::ItemViewed
               : NotifStatus::NewItem;
}

int ProfilePersistentDataManager::GetMustDisplayFirstItemInShop(const std::string& profileID) {
    return prefs->GetInt(Key(MustDisplayFirstItemKey, profileID));
}

void ProfilePersistentDataManager::SetMustDisplayFirstItemInShop(const std::string& profileID, int value) {
    prefs->SetInt(Key(MustDisplayFirstItemKey, profileID), value);
}

int ProfilePersistentDataManager::GetAlreadyDisplayFirstShoptItem(const std::string& profileID) {
    return prefs->GetInt(Key(AlreadyDisplayFirstItemKey, profileID));
}

void ProfilePersistentDataManager::SetAlreadyDisplayFirstShoptItem(const std::string& profileID, int value) {
    prefs->SetInt(Key(AlreadyDisplayFirstItemKey, profileID), value);
}

// ---- offline brushings ----

Manager::LocalBrushingList ProfilePersistentDataManager::GetLocalBrushings(const std::string& profileID) {
    // Reading can change the settings: a list that fails to parse is moved to another key, so that
    // the next AddLocalBrushing does not overwrite it.
    const std::string key = Key(LocalBrushingKey, profileID);
    if (!prefs->HasKey(key)) {
        return {};
    }
    const std::string text = prefs->GetString(key);
    auto list = engine::json::TryFromJson<LocalBrushingList>(text);
    if (list) {
        return std::move(*list);
    }
    const std::string aside = FreeUnreadableBrushingsKey(profileID);
    MobileDebugView::LogError("ProfilePersistentDataManager: the local brushings of " + profileID +
                              " cannot be read (" + list.error() + "); kept under " + aside +
                              ", a new list starts");
    // The copy is written before the original is deleted, so the text is under at least one key at
    // each moment. Once the key is gone, later reads return early with an empty list and do not
    // log the error again.
    prefs->SetString(aside, text);
    prefs->DeleteKey(key);
    return {};
}

std::string ProfilePersistentDataManager::FreeUnreadableBrushingsKey(const std::string& profileID) {
    const std::string first = Key(UnreadableLocalBrushingKey, profileID);
    std::string key = first;
    // Finds a key not yet in use, so earlier damaged lists are kept. If the plain key and the one
    // ending in ".2" are taken, the loop stops at ".3".
    for (int copy = 2; prefs->HasKey(key); ++copy) {
        key = first + "." + std::to_string(copy);
    }
    return key;
}

void ProfilePersistentDataManager::AddLocalBrushing(const std::string& profileID, const Brushing& brushing) {
    // The whole list is read, extended and written back. If the stored text was damaged, the list
    // is empty here and the new brushing becomes its first entry.
    LocalBrushingList list = GetLocalBrushings(profileID);
    list.Add(brushing);
    prefs->SetString(Key(LocalBrushingKey, profileID), engine::json::ToJson(list));
}

void ProfilePersistentDataManager::CleanLocalBrushings(const std::string& profileID) {
    // Removes the current list only; damaged lists that were set aside stay under their own keys.
    prefs->DeleteKey(Key(LocalBrushingKey, profileID));
}

// ---- transfer and reset ----

void ProfilePersistentDataManager::CopyInt(const std::string& from, const std::string& to) {
    // A key the source lacks leaves the target's value alone instead of writing a 0 over it.
    if (!prefs->HasKey(from)) {
        return;
    }
    const int value = prefs->GetInt(from);
    // A 0 does not replace a value the target already has, but any other number does. Source 0 and
    // target 1 stay at 1; source 3 and target 5 become 3; source 0 without a target key writes 0.
    if (value == 0 && prefs->HasKey(to)) {
        return;
    }
    prefs->SetInt(to, value);
}

void ProfilePersistentDataManager::TransferPrefsBetween(const std::string& fromProfile,
                                                        const std::string& toProfile) {
    // With equal ids the copies would change nothing, but the cleaning at the end would delete the
    // profile's own counters.
    if (fromProfile == toProfile) {
        return;
    }
    for (const char* suffix : PhotoboothSuffixes) {
        CopyInt(PhotoboothKey(fromProfile, suffix), PhotoboothKey(toProfile, suffix));
    }
    for (const char* name :
         {GalleryTotalPrefix, ShopTotalPrefix, MapFirstTutoKey, EndBrushingTutoKey, MapSecondTutoKey,
          FocusStartGameKey, BrushesOfDayKey, BrushDayKey, BrushMonthKey}) {
        CopyInt(Key(name, fromProfile), Key(name, toProfile));
    }
    // An empty source date is skipped, as writing it would make a target that has brushed look as
    // if it never had.
    if (const std::string date = prefs->GetString(Key(LastBrushKey, fromProfile)); !date.empty()) {
        prefs->SetString(Key(LastBrushKey, toProfile), date);
    }
    for (const char* name : {BrushWithoutConsentKey, AlreadyDisplayFirstItemKey, MustDisplayFirstItemKey}) {
        CopyInt(Key(name, fromProfile), Key(name, toProfile));
    }
    // The item ids are asked for at transfer time, so the statuses copied are those of the items
    // known at that moment. The test is needed because the source may be unset.
    if (items_) {
        for (const std::string& item : items_()) {
            CopyInt(ShopItemKey(item, fromProfile), ShopItemKey(item, toProfile));
        }
    }
    // Has to follow the copies, since it deletes the photobooth, gallery and shop counters they
    // read. The source's flags, last brushing and shop item statuses are not deleted.
    CleanNotifications(fromProfile);
}

void ProfilePersistentDataManager::CleanNotifications(const std::string& ID) {
    for (const char* suffix : PhotoboothSuffixes) {
        prefs->DeleteKey(PhotoboothKey(ID, suffix));
    }
    prefs->DeleteKey(Key(GalleryTotalPrefix, ID));
    prefs->DeleteKey(Key(ShopTotalPrefix, ID));
}

void ProfilePersistentDataManager::ResetSaveData() {
    // Only the offline id is cleared below; keys that carry another profile's id are kept.
    const std::string id = Profile::NoProfileID;
    // There may be no connector yet. The settings are cleared either way, so the reset does not
    // depend on it.
    if (HavloraBackendConnector* connector = HavloraBackendConnector::Instance()) {
        connector->RemoveLocalProfile();
    }
    // With this at 0, LocalProfileSaveUtils reports no local profile.
    prefs->SetInt(LocalAccountKey, 0);
    prefs->SetString(FirstNameKey, "");
    prefs->SetInt(AgeKey, 0);
    prefs->SetInt(MaleKey, 0);
    prefs->SetString(FavoriteColorKey, "");
    // Written as 0 rather than deleted, so the keys exist afterwards. A later transfer from the
    // offline id then copies the 0 to a target that lacks the flag, but does not clear one that is
    // set.
    for (const char* name : {MapFirstTutoKey, EndBrushingTutoKey, MapSecondTutoKey, FocusStartGameKey}) {
        prefs->SetInt(Key(name, id), 0);
    }
    // These are removed altogether, so a later CopyInt from the offline id finds no key and skips
    // them.
    for (const char* name : {BrushesOfDayKey, BrushDayKey, BrushMonthKey, LastBrushKey,
                             AlreadyDisplayFirstItemKey, MustDisplayFirstItemKey}) {
        prefs->DeleteKey(Key(name, id));
    }
    CleanNotifications(id);
}

} // namespace Havlora
