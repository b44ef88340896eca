/*
 * Translates between the compact stored progress and the working save, which also lists what is
 * still locked. ToGameProgress gathers the owned masks of all levels into one list and keeps the
 * counters by world name; ToGameData spreads the masks over the configured worlds again and has
 * the computer work out the locked items. Neither direction changes its input. The count lists
 * must stay in step with the owned ids followed by the locked ones.
 */
#include "game/progress/GameProgressConverter.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/logging/MobileDebugView.h"
#include "game/progress/UnlockedItemsComputer.h"
#include "game/progress/WorldConfigRepository.h"

namespace Havlora {

namespace {

std::int32_t CountOf(const std::map<std::string, std::int32_t>& counts, const std::string& world) {
    const auto it = counts.find(world);
    return it == counts.end() ? 0 : it->second;
}

// The owned ids with a 1 each, then the locked ones with a 0 each.
std::vector<std::int32_t> Counts(std::size_t owned, std::size_t locked) {
    // The second argument of resize applies only to the added entries: 2 owned and 3 locked give
    // 1, 1, 0, 0, 0.
    std::vector<std::int32_t> counts(owned, 1);
    counts.resize(owned + locked, 0);
    return counts;
}

} // namespace

GameProgressConverter::GameProgressConverter(
    std::shared_ptr<const WorldConfigRepository> levelsConfig,
    std::shared_ptr<const UnlockedItemsComputer> unlockedItemsComputer)
    : config(std::move(levelsConfig)), computer(std::move(unlockedItemsComputer)) {
    if (!config || !computer) {
        throw std::invalid_argument("GameProgressConverter: no world configuration");
    }
}

GameProgress GameProgressConverter::ToGameProgress(const GameData* gameData) const {
    GameProgress progress;
    if (gameData != nullptr) {
        progress.Diamonds = gameData->SoftCurrency;
        if (!gameData->Levels.empty()) {
            for (const GameData::LevelData& level : gameData->Levels) {
                // Comes before the checks on the name, so a level whose counters are left out
                // still contributes its masks.
                progress.UnlockedMasks.insert(progress.UnlockedMasks.end(), level.AvailableMasks.begin(),
                                              level.AvailableMasks.end());
                if (level.LevelID.empty()) {
                    MobileDebugView::LogWarning(
                        "Game data: a level without LevelID, its counters are left out");
                    continue;
                }
                // Looking in one map is enough because both are filled together below. The first
                // record of a name wins.
                if (progress.NumberOfGamesPlayedByWorld.contains(level.LevelID)) {
                    MobileDebugView::LogWarning("Game data: level " + level.LevelID +
                                                " is listed twice, its later counters are left out");
                    continue;
                }
                // The names do not match word for word: games played holds the finished games with
                // a mask, finished games holds all of them. ToGameData uses the same pairing, and
                // changing one side alone would swap the counters on a round trip.
                progress.NumberOfGamesPlayedByWorld[level.LevelID] = level.NbFinishedGameWithMask;
                progress.NumberOfFinishedGamesByWorld[level.LevelID] = level.NbFinishedGame;
            }
            // World backgrounds have no list of their own in the save. They follow from the masks,
            // so this must wait until the loop has gathered those of every level.
            progress.UnlockedBackgrounds =
                computer->ComputeUnlockedBackgroundsFromUnlockedMasks(progress.UnlockedMasks);
        }
        if (!gameData->shopItems.empty()) {
            progress.ShopUnlockedMasks = gameData->shopItems.front().AvailableMasks;
            progress.ShopUnlockedBackgrounds = gameData->shopItems.front().AvailableBackgrounds;
        }
    }
    // Runs for a null save too. try_emplace leaves counters read above as they are and adds a 0
    // only where a world has none.
    for (const std::string& world : config->EnumerateWorlds()) {
        progress.NumberOfGamesPlayedByWorld.try_emplace(world, 0);
        progress.NumberOfFinishedGamesByWorld.try_emplace(world, 0);
    }
    return progress;
}

GameData GameProgressConverter::ToGameData(const GameProgress& progress) const {
    GameData data;
    data.SoftCurrency = progress.Diamonds;
    // Worlds come from the configuration, so counters stored under any other name do not reach the
    // result.
    for (const std::string& world : config->EnumerateWorlds()) {
        data.Levels.push_back(
            {.LevelID = world,
             .NbFinishedGame = CountOf(progress.NumberOfFinishedGamesByWorld, world),
             .NbFinishedGameWithMask = CountOf(progress.NumberOfGamesPlayedByWorld, world)});
    }
    for (const std::string& mask : progress.UnlockedMasks) {
        const auto world = config->FindWorldAssociatedToMask(mask);
        // The test of world comes first in the condition because a mask without a world gives an
        // empty optional, which must not be dereferenced. No level matches then, and the mask is
        // reported below.
        const auto level = std::find_if(data.Levels.begin(), data.Levels.end(),
                                        [&](const auto& l) { return world && l.LevelID == *world; });
        if (level == data.Levels.end()) {
            MobileDebugView::LogWarning("Progress: mask " + mask + " is in no configured world, left out");
            continue;
        }
        // Each owned mask brings its own 1, which keeps the two lists the same length before the
        // locked masks are added.
        level->AvailableMasks.push_back(mask);
        level->MaskCount.push_back(1);
    }
    // Needs every owned mask in place first, as the locked ones are worked out from them. A level
    // with 2 owned and 1 locked mask goes from 1, 1 to 1, 1, 0.
    for (GameData::LevelData& level : data.Levels) {
        const auto locked = computer->ComputeLockedMasksForWorld(level.LevelID, level.AvailableMasks);
        level.UnavailableMasks.insert(level.UnavailableMasks.end(), locked.begin(), locked.end());
        level.MaskCount.resize(level.MaskCount.size() + locked.size(), 0);
    }

    GameData::ShopData shop;
    shop.AvailableBackgrounds = progress.ShopUnlockedBackgrounds;
    shop.UnavailableBackgrounds = computer->ComputeLockedShopBackgrounds(progress.ShopUnlockedBackgrounds);
    // The sizes are read after both lists are filled, so the counts cover exactly the ids listed.
    shop.BGCount = Counts(shop.AvailableBackgrounds.size(), shop.UnavailableBackgrounds.size());
    // Every shop effect counts as owned.
    shop.AvailableFXs = config->FXsForWorld(WorldConfigRepository::ShopWorld);
    // No effect is listed as unavailable, hence the 0 locked. GameProgress has no field for
    // effects, so ownership of them is rebuilt here each time.
    shop.FXCount = Counts(shop.AvailableFXs.size(), 0);
    shop.AvailableMasks = progress.ShopUnlockedMasks;
    shop.UnavailableMasks = computer->ComputeLockedMasksForShop(progress.ShopUnlockedMasks);
    shop.MaskCount = Counts(shop.AvailableMasks.size(), shop.UnavailableMasks.size());
    data.shopItems.push_back(std::move(shop));
    return data;
}

} // namespace Havlora
