/*
 * Decides which worlds are open or complete and records won or bought items in the current
 * profile's save. Each record keeps owned ids, not-owned ids and a count list parallel to the
 * owned ids, and an unlock moves an id between the first two and raises its count. World progress
 * is worked out from these list sizes against the configured masks, with save records and
 * configured worlds paired by index. The public unlock methods load, change and save in one go,
 * while the Acquire helpers only change the data handed to them.
 */
#include <algorithm>
#include <stdexcept>

#include "core/logging/Logger.h"
#include "engine/Engine.h"
#include "game/progress/ResourcesBank.h"

namespace Havlora {

namespace {

using Ids = std::vector<std::string>;

bool Contains(const Ids& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// A count list may be shorter than its id lists (new shop items are added without counts).
void RaiseCount(std::vector<std::int32_t>& counts, std::size_t position) {
    // Missing counts are filled with 0 before the raise: raising position 3 of a list holding just
    // 2 gives 2, 0, 0, 1.
    if (counts.size() <= position) {
        counts.resize(position + 1, 0);
    }
    ++counts[position];
}

// Moves the id from the not-owned to the owned list of the first record offering it.
template <class Record>
void Acquire(std::vector<Record>& records, const std::string& id, Ids Record::*owned, Ids Record::*notOwned,
             std::vector<std::int32_t> Record::*counts) {
    for (Record& record : records) {
        Ids& offered = record.*notOwned;
        // A record with nothing left to offer ends the whole search, and the records after it are
        // not tried.
        if (offered.empty()) {
            return;
        }
        const auto found = std::find(offered.begin(), offered.end(), id);
        if (found == offered.end()) {
            continue;
        }
        offered.erase(found);
        (record.*owned).push_back(id);
        // The new id is last in the owned list, so its count belongs at the last position. With
        // two ids owned, the third one raises position 2.
        RaiseCount(record.*counts, (record.*owned).size() - 1);
        return;
    }
}

// Accepts more won masks than the world configures, so removing a mask from the configuration
// leaves a completed world complete. A world without masks is complete from the start.
bool IsComplete(const GameData::LevelData& record, const MapLevelConfig& world) {
    return record.AvailableMasks.size() >= world.levelConfig.Masks().size();
}

} // namespace

bool ResourcesBank::IsWorldLock(const MapLevelConfig& world) {
    return IsWorldLocked(world, LoadForCurrentProfile());
}

// A world is locked while the one before it in the save still lacks masks. The world is found by
// its id, but its predecessor by position. An id the save does not list throws instead of counting
// as locked.
bool ResourcesBank::IsWorldLocked(const MapLevelConfig& world, const GameData& data) const {
    const auto record =
        std::find_if(data.Levels.begin(), data.Levels.end(),
                     [&](const GameData::LevelData& level) { return level.LevelID == world.levelName; });
    if (record == data.Levels.end()) {
        throw std::out_of_range("ResourcesBank::IsWorldLocked: the save lists no world \"" + world.levelName +
                                "\"");
    }
    const auto i = static_cast<std::size_t>(record - data.Levels.begin());
    if (i == 0) {
        return false;
    }
    // An index equal to the number of configured worlds still passes, because only the one before
    // it is read: with 5 worlds, index 5 reads entry 4 and index 6 throws.
    if (i > Levels.size()) {
        throw std::out_of_range("ResourcesBank::IsWorldLocked: no configured world before \"" +
                                world.levelName + "\"");
    }
    return data.Levels[i - 1].AvailableMasks.size() < Levels[i - 1].levelConfig.Masks().size();
}

// Each configured world must have a save record with exactly its configured number of masks. Extra
// save records are ignored, and with no configured worlds the answer is true.
bool ResourcesBank::CheckIfGameIsFinished(const GameData& data) const {
    for (std::size_t i = 0; i < Levels.size(); ++i) {
        if (i >= data.Levels.size() ||
            data.Levels[i].AvailableMasks.size() != Levels[i].levelConfig.Masks().size()) {
            return false;
        }
    }
    return true;
}

// Without a current world, or when the save has no record of it, a boss is allowed. Otherwise the
// number of finished games stored in the record decides.
bool ResourcesBank::CanAddBoss(const GameData& data) const {
    if (!worldConfig_) {
        return true;
    }
    const auto record =
        std::find_if(data.Levels.begin(), data.Levels.end(), [&](const GameData::LevelData& level) {
            return level.LevelID == worldConfig_->levelName;
        });
    if (record == data.Levels.end()) {
        return true;
    }
    // Boss, boss, none, boss, none, none, boss, none, none, then a boss every game.
    const std::int32_t n = record->NbFinishedGameWithMask;
    return n == 0 || n == 1 || n == 3 || n == 6 || n >= 9;
}

// Records a mask won in the current world: a first win moves it to the owned list, and a repeated
// win only raises its count.
void ResourcesBank::UnlockMask(const std::shared_ptr<const ARMasks>& mask) {
    if (mask == nullptr || !IsConnected()) {
        return;
    }
    GameData data = LoadForCurrentProfile();
    // The end position stands for both no current world and no matching record, so one test below
    // covers the two cases.
    auto record = data.Levels.end();
    if (worldConfig_) {
        record = std::find_if(data.Levels.begin(), data.Levels.end(), [&](const GameData::LevelData& level) {
            return level.LevelID == worldConfig_->levelName;
        });
    }
    // Once no mask is left to win, the record stays as it is, counts included.
    if (record != data.Levels.end() && !record->UnavailableMasks.empty()) {
        const std::string& id = mask->ID();
        // Must be read before the mask is moved, or the win that completes the world could not be
        // told from a later one.
        const bool wasComplete = IsComplete(*record, *worldConfig_);
        if (const auto found =
                std::find(record->UnavailableMasks.begin(), record->UnavailableMasks.end(), id);
            found != record->UnavailableMasks.end()) {
            record->UnavailableMasks.erase(found);
            record->AvailableMasks.push_back(id);
        }
        // Searched after the move, so that a mask won just now and one owned before are both found
        // here. Its position is also the index of its count.
        const auto owned = std::find(record->AvailableMasks.begin(), record->AvailableMasks.end(), id);
        if (owned == record->AvailableMasks.end()) {
            // Reached from a game's end: a mask of another world must not lose the game's save.
            Injected().logger->Log(LogLevel::Warning, tag,
                                   "Mask {0} is not a mask of the world {1}; nothing won",
                                   {id, worldConfig_->levelName});
        } else {
            RaiseCount(record->MaskCount, static_cast<std::size_t>(owned - record->AvailableMasks.begin()));
            // Only the win that completes the world opens the next one.
            const bool opensNext = !wasComplete && IsComplete(*record, *worldConfig_);
            // The next world is the next record of the save; the last world has none to announce.
            if (opensNext && record + 1 != data.Levels.end()) {
                GetEngine().Settings().SetString(NewWorldUnlockedKey, (record + 1)->LevelID);
            }
        }
    }
    // Runs on every path that gets this far, even when the record was left unchanged.
    SaveForCurrentProfile(data);
}

void ResourcesBank::UnlockMaskShop(const std::shared_ptr<const ARMasks>& mask) {
    if (mask == nullptr || !IsConnected()) {
        return;
    }
    GameData data = LoadForCurrentProfile();
    AcquireShopMask(data, mask->ID());
    SaveForCurrentProfile(data);
}

// Changes only the data passed in and leaves saving to the caller, which lets a purchase store the
// payment and the unlock together. An id that is not on offer changes nothing.
void ResourcesBank::AcquireShopMask(GameData& data, const std::string& id) {
    Acquire(data.shopItems, id, &GameData::ShopData::AvailableMasks, &GameData::ShopData::UnavailableMasks,
            &GameData::ShopData::MaskCount);
}

void ResourcesBank::UnlockBackground(const std::shared_ptr<const ARBackground>& background) {
    if (background == nullptr || !IsConnected()) {
        return;
    }
    GameData data = LoadForCurrentProfile();
    AcquireShopBackground(data, background->ID());
    SaveForCurrentProfile(data);
}

void ResourcesBank::AcquireShopBackground(GameData& data, const std::string& id) {
    Acquire(data.shopItems, id, &GameData::ShopData::AvailableBackgrounds,
            &GameData::ShopData::UnavailableBackgrounds, &GameData::ShopData::BGCount);
}

void ResourcesBank::UnlockFX(const std::shared_ptr<const ARFX>& effect) {
    if (effect == nullptr || !IsConnected()) {
        return;
    }
    GameData data = LoadForCurrentProfile();
    Acquire(data.shopItems, effect->ID(), &GameData::ShopData::AvailableFXs,
            &GameData::ShopData::UnavailableFXs, &GameData::ShopData::FXCount);
    SaveForCurrentProfile(data);
}

// Returns a localisation key, not a display text. A null mask gives the first world's key, and a
// shop mask gives the shop title even if a world lists it too.
std::string ResourcesBank::GetWorldNameByMask(const std::shared_ptr<const ARMasks>& mask,
                                              const GameData& data) const {
    if (mask == nullptr) {
        return Levels.empty() ? std::string() : Levels.front().localisationKey;
    }
    const auto& shopMasks = shopConfig.Masks();
    if (std::any_of(shopMasks.begin(), shopMasks.end(),
                    [&](const auto& shopMask) { return shopMask->ID() == mask->ID(); })) {
        return ShopTitleKey;
    }
    // Worlds are searched through the save's owned and not-owned lists, not through their
    // configured masks, so the answer depends on the save given.
    for (const auto& record : data.Levels) {
        if (!Contains(record.AvailableMasks, mask->ID()) && !Contains(record.UnavailableMasks, mask->ID())) {
            continue;
        }
        const auto world = std::find_if(Levels.begin(), Levels.end(), [&](const MapLevelConfig& level) {
            return level.levelName == record.LevelID;
        });
        // A record whose world is no longer configured does not end the search; a later record may
        // still hold the mask. If none does, the result is empty.
        if (world != Levels.end()) {
            return world->localisationKey;
        }
    }
    return {};
}

ResourcesBank::Masks_t ResourcesBank::GetAllMaskByLevel(bool force) {
    Masks_t masks;
    // Only a forced call gets the masks without a connection.
    if (!IsConnected() && !force) {
        return masks;
    }
    for (const auto& world : Levels) {
        masks.insert(masks.end(), world.levelConfig.Masks().begin(), world.levelConfig.Masks().end());
    }
    return masks;
}

} // namespace Havlora
