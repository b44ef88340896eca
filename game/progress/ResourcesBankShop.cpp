/*
 * Lists the masks and backgrounds a player can see, filters them for display and sells shop items
 * for diamonds. The listing methods join what the configured worlds hold with the shop
 * configuration, and SortByFilter sets that full list against the owned one to build owned, new,
 * buyable and locked sections. The counts of new items are the sizes of such filtered lists. A
 * requested purchase loads the current profile's save, checks and changes that one copy, then
 * writes it back.
 */
#include <algorithm>
#include <stdexcept>

#include "bridge/ar/TemporaryARItemUtils.h"
#include "core/logging/Logger.h"
#include "engine/Engine.h"
#include "game/progress/LegacyUnlockedItemsComputer.h"
#include "game/progress/ResourcesBank.h"
#include "game/stores/IGameProgressStore.h"
#include "game/stores/ProfilePersistentDataManager.h"

namespace Havlora {

namespace {

// Items match by id: a background is read afresh from its resource on every lookup, so the
// same background never comes back as the same object.
template <class Item>
bool ListsItem(const std::vector<std::shared_ptr<const Item>>& items, const Item& item) {
    return std::any_of(items.begin(), items.end(),
                       [&](const auto& listed) { return listed->ID() == item.ID(); });
}

bool Offers(const std::vector<std::string>& notOwned, const std::string& id) {
    return std::find(notOwned.begin(), notOwned.end(), id) != notOwned.end();
}

// Wraps a shop background as a world that carries nothing but a name, so the photo booth lists can
// hold worlds and shop backgrounds in one type. GetAllMyBgs later asks this world for its
// background just as it asks a configured one.
MapLevelConfig BackgroundWorld(const ARBackground& background) {
    MapLevelConfig world;
    world.levelName = background.ID();
    return world;
}

} // namespace

ResourcesBank::Masks_t ResourcesBank::GetAllMasks() {
    // The forced call returns the world masks even without a connection; the shop part below is
    // empty in that case.
    Masks_t masks = GetAllMaskByLevel(true);
    const Masks_t shop = GetAllMaskShop();
    masks.insert(masks.end(), shop.begin(), shop.end());
    return masks;
}

ResourcesBank::Masks_t ResourcesBank::GetAllMyMasks() {
    return GlobalUnlockedMasks();
}

ResourcesBank::Masks_t ResourcesBank::GetAllMaskShop() {
    return IsConnected() ? shopConfig.Masks() : Masks_t{};
}

ResourcesBank::Backgrounds_t ResourcesBank::GetAllBgs() {
    Backgrounds_t backgrounds;
    for (const auto& world : Levels) {
        // A missing resource is reported by the loader and left out of the list.
        if (auto background = world.getBackground(GetEngine().Assets())) {
            backgrounds.push_back(std::move(background));
        }
    }
    const Backgrounds_t shop = GetAllBGShop();
    backgrounds.insert(backgrounds.end(), shop.begin(), shop.end());
    return backgrounds;
}

ResourcesBank::Backgrounds_t ResourcesBank::GetAllMyBgs() {
    Backgrounds_t backgrounds;
    for (const auto& [world, flag] : getUnlockLevelsForPhotoBooth()) {
        if (flag) {
            continue;
        }
        // A background that fails to load is skipped, so the result can be shorter than the list
        // of unlocked levels.
        if (auto background = world.getBackground(GetEngine().Assets())) {
            backgrounds.push_back(std::move(background));
        }
    }
    return backgrounds;
}

ResourcesBank::Backgrounds_t ResourcesBank::GetAllBGShop() {
    return IsConnected() ? shopConfig.Backgrounds() : Backgrounds_t{};
}

std::vector<std::string> ResourcesBank::GetUnlockedMaskNamesInShop() {
    return LoadProgressForProfile(CurrentProfileIDOrDefault()).ShopUnlockedMasks;
}

ResourcesBank::PhotoBoothLevels ResourcesBank::getUnlockLevelsForPhotoBooth() {
    return getUnlockLevelsForPhotoBooth(LoadForCurrentProfile());
}

// Builds the list from the given save alone, without loading anything. Worlds come first in
// configured order, then the owned shop backgrounds in the shop configuration's order, not in the
// order they were bought.
ResourcesBank::PhotoBoothLevels ResourcesBank::getUnlockLevelsForPhotoBooth(const GameData& data) const {
    PhotoBoothLevels levels;
    for (std::size_t i = 0; i < Levels.size(); ++i) {
        // The first world is open even when the save has no record for it. Any other world needs
        // as many won masks as it configures: with 5 configured, 4 won leaves it out and 5 lets it
        // in. Save records and configured worlds are paired by index, so both must keep the same
        // order.
        if (i == 0 || (i < data.Levels.size() &&
                       data.Levels[i].AvailableMasks.size() == Levels[i].levelConfig.Masks().size())) {
            levels.emplace_back(Levels[i], false);
        }
    }
    if (!data.shopItems.empty()) {
        for (const auto& background : shopConfig.Backgrounds()) {
            // Ownership is read from the first shop record only, which the check above guarantees
            // to exist.
            const auto& owned = data.shopItems.front().AvailableBackgrounds;
            if (std::find(owned.begin(), owned.end(), background->ID()) != owned.end()) {
                levels.emplace_back(BackgroundWorld(*background), false);
            }
        }
    }
    return levels;
}

ResourcesBank::PhotoBoothLevels ResourcesBank::getAllLevelsForPhotoBooth() {
    return getAllLevelsForPhotoBooth(LoadForCurrentProfile());
}

// Takes the save only to match the overload above; what the player owns has no effect on this
// list.
ResourcesBank::PhotoBoothLevels ResourcesBank::getAllLevelsForPhotoBooth(const GameData&) const {
    PhotoBoothLevels levels;
    for (const auto& world : Levels) {
        levels.emplace_back(world, false);
    }
    for (const auto& background : shopConfig.Backgrounds()) {
        levels.emplace_back(BackgroundWorld(*background), false);
    }
    return levels;
}

std::int32_t ResourcesBank::GetBkgCount() {
    const GameData data = LoadForCurrentProfile();
    std::int32_t count = 0;
    // Stops at the shorter of the two lists, so a configured world without a save record adds
    // nothing. Unlike in the photo booth list, the first world gets no exception here and counts
    // only once its masks are complete.
    for (std::size_t i = 0; i < Levels.size() && i < data.Levels.size(); ++i) {
        if (data.Levels[i].AvailableMasks.size() == Levels[i].levelConfig.Masks().size()) {
            ++count;
        }
    }
    return count +
           static_cast<std::int32_t>(Injected().LegacyUnlockedItems->UnlockedBackGrounds(data).size());
}

std::int32_t ResourcesBank::GetFxCount() {
    const GameData data = LoadForCurrentProfile();
    std::int32_t count = 0;
    // Adds up all shop records, whereas the background and purchase checks look at the first one.
    for (const auto& shop : data.shopItems) {
        count += static_cast<std::int32_t>(shop.AvailableFXs.size());
    }
    return count;
}

bool ResourcesBank::IsViewed(const ARItem& item) const {
    return Injected().playerPrefs->GetShopItemNotificationStatus(item.ID(), CurrentProfileIDOrDefault()) ==
           NotifStatus::ItemViewed;
}

// Builds one list from up to four sections, in fixed order: owned, new, not owned, locked. The
// flags choose the sections, and a section does not look at what an earlier one added, so an
// unviewed owned item appears twice when both the owned and new flags are set.
template <class Item>
std::vector<std::shared_ptr<const Item>>
ResourcesBank::SortByFilter(const std::vector<std::shared_ptr<const Item>>& owned,
                            const std::vector<std::shared_ptr<const Item>>& all, bool ownedFlag,
                            bool lockedFlag, bool notOwnedFlag, bool newFlag) {
    using List = std::vector<std::shared_ptr<const Item>>;
    const engine::WallClock& clock = GetEngine().GetWallClock();
    List notOwned;
    for (const auto& item : all) {
        // The second test drops repeats inside the full list, so an id found both in a world and
        // in the shop is kept once, at its first place.
        if (!ListsItem(owned, *item) && !ListsItem(notOwned, *item)) {
            notOwned.push_back(item);
        }
    }
    // Price 0 marks an item that is not for sale; it can appear only in the locked section, while
    // priced items feed the new, not-owned and locked ones.
    List free;
    List buyable;
    for (const auto& item : notOwned) {
        (item->price() == 0 ? free : buyable).push_back(item);
    }

    List sorted;
    if (ownedFlag) {
        sorted.insert(sorted.end(), owned.begin(), owned.end());
    }
    if (newFlag) {
        const std::int32_t diamonds = LoadForCurrentProfile().SoftCurrency;
        for (const auto& item : buyable) {
            // An available temporary item counts as new at any price, an undated one only when the
            // balance covers it: with 300 diamonds, the price test passes an undated item at 300
            // but not one at 301.
            const bool newForSale = TemporaryARItemUtils::IsTemporaryARItemAvailable(*item, clock) ||
                                    (item->date_begin().empty() && item->price() <= diamonds);
            if (newForSale && !IsViewed(*item)) {
                sorted.push_back(item);
            }
        }
        // Owned items stay new until they are viewed. They cannot repeat a buyable item from the
        // loop above, because that list excludes everything owned.
        for (const auto& item : owned) {
            if (!IsViewed(*item)) {
                sorted.push_back(item);
            }
        }
    }
    if (notOwnedFlag) {
        sorted.insert(sorted.end(), buyable.begin(), buyable.end());
    }
    if (lockedFlag) {
        // The not-owned section has already added the buyable items when its flag is set; adding
        // them again would list each of them twice.
        if (!notOwnedFlag) {
            sorted.insert(sorted.end(), buyable.begin(), buyable.end());
        }
        for (const auto& item : free) {
            // A free item with a begin date shows up only while it is available; an undated one is
            // listed at any time.
            if (item->date_begin().empty() ||
                TemporaryARItemUtils::IsTemporaryARItemAvailable(*item, clock)) {
                sorted.push_back(item);
            }
        }
    }
    return sorted;
}

ResourcesBank::Masks_t ResourcesBank::SortMaskArrayByFilters(bool owned, bool locked, bool notOwned,
                                                             bool isNew) {
    Masks_t sorted = SortByFilter(GetAllMyMasks(), GetAllMasks(), owned, locked, notOwned, isNew);
    const auto quarnel = std::find_if(sorted.begin(), sorted.end(),
                                      [](const auto& mask) { return mask->ID() == QuarnelMaskName; });
    if (quarnel != sorted.end()) {
        // Moves this one mask to the front and shifts those before it back by one, keeping their
        // order: A, B, Q, C becomes Q, A, B, C.
        std::rotate(sorted.begin(), quarnel, quarnel + 1);
    }
    return sorted;
}

ResourcesBank::Backgrounds_t ResourcesBank::SortBackgroundArrayByFilter(bool owned, bool locked,
                                                                        bool notOwned, bool isNew) {
    return SortByFilter(GetAllMyBgs(), GetAllBgs(), owned, locked, notOwned, isNew);
}

std::int32_t ResourcesBank::GetNumberNewMask() {
    // Counting the filtered list itself keeps the number equal to what the new filter shows.
    return static_cast<std::int32_t>(SortMaskArrayByFilters(false, false, false, true).size());
}

std::int32_t ResourcesBank::GetNumberNewBackground(const std::shared_ptr<const ARBackground>&) {
    return static_cast<std::int32_t>(SortBackgroundArrayByFilter(false, false, false, true).size());
}

bool ResourcesBank::CanBuyItem(const ARItem& item) {
    // A balance equal to the price is enough. Ownership, connection and whether the item is on
    // sale are not looked at here.
    return LoadForCurrentProfile().SoftCurrency >= item.price();
}

void ResourcesBank::SpendMoney(std::int32_t price) {
    GameData data = LoadForCurrentProfile();
    // Subtracts without looking at the balance, so checking it is up to the caller.
    data.SoftCurrency -= price;
    SaveForCurrentProfile(data);
}

bool ResourcesBank::RequestMaskPurchase(const std::shared_ptr<const ARMasks>& mask) {
    // The unlock does nothing without a profile, or for an item owned or not on sale: refusing
    // first keeps the diamonds of a purchase that would give nothing.
    if (mask == nullptr || !IsConnected()) {
        return false;
    }
    // This single copy carries the check, the payment and the unlock; loading again in between
    // would lose the changes not yet saved.
    GameData data = LoadForCurrentProfile();
    if (data.shopItems.empty() || !Offers(data.shopItems.front().UnavailableMasks, mask->ID()) ||
        data.SoftCurrency < mask->price()) {
        return false;
    }
    // Spent and owned in the one save, so no failure in between can take one without the other.
    data.SoftCurrency -= mask->price();
    // The check above found the id in the first record's not-owned list, so this call is sure to
    // move it to the owned list there.
    AcquireShopMask(data, mask->ID());
    return SavePurchase(data, mask->ID());
}

// Turns a failed save into a false result, so the caller of a purchase request gets one answer for
// refused and failed alike.
bool ResourcesBank::SavePurchase(const GameData& data, const std::string& itemID) {
    try {
        SaveForCurrentProfile(data);
    } catch (const std::exception& error) {
        // The stores leave the former save in place when a save fails: nothing was spent.
        Injected().logger->Log(LogLevel::Error, tag, "The purchase of {0} could not be saved: {1}",
                               {itemID, error.what()});
        return false;
    }
    return true;
}

void ResourcesBank::BuyMask(const std::shared_ptr<const ARMasks>& mask) {
    if (mask == nullptr) {
        throw std::invalid_argument("ResourcesBank::BuyMask: no mask");
    }
    // The payment is saved before the unlock loads the save for itself. Swapping in a copy loaded
    // earlier would write the old balance back.
    SpendMoney(mask->price());
    UnlockMaskShop(mask);
}

bool ResourcesBank::RequestBackgroundPurchase(const std::shared_ptr<const ARBackground>& background) {
    if (background == nullptr || !IsConnected()) {
        return false;
    }
    GameData data = LoadForCurrentProfile();
    // The same checks as for a mask, in the same order: the shop record must exist before its
    // first element is read, and the item must be on offer before the balance matters.
    if (data.shopItems.empty() || !Offers(data.shopItems.front().UnavailableBackgrounds, background->ID()) ||
        data.SoftCurrency < background->price()) {
        return false;
    }
    data.SoftCurrency -= background->price();
    AcquireShopBackground(data, background->ID());
    return SavePurchase(data, background->ID());
}

void ResourcesBank::BuyBackground(const std::shared_ptr<const ARBackground>& background) {
    if (background == nullptr) {
        throw std::invalid_argument("ResourcesBank::BuyBackground: no background");
    }
    SpendMoney(background->price());
    UnlockBackground(background);
}

} // namespace Havlora
