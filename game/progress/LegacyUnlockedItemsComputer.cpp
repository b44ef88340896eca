/*
 * Picks out the configured items that a save lists as owned. Each query goes through Intersection,
 * so the results share the configured item objects, come in configuration order, and skip saved
 * ids that the configuration lacks. No result is kept between calls.
 */
#include "game/progress/LegacyUnlockedItemsComputer.h"

#include <utility>

namespace Havlora {

LegacyUnlockedItemsComputer::LegacyUnlockedItemsComputer(std::vector<MapLevelConfig> levels,
                                                         LevelConfig shopConfig)
    : GameLevels(std::move(levels)), shopConfig(std::move(shopConfig)) {}

LegacyUnlockedItemsComputer::Masks_t
LegacyUnlockedItemsComputer::UnlockedLevelsMasks(const GameData& data) const {
    Masks_t masks;
    for (std::size_t i = 0; i < GameLevels.size(); ++i) {
        // Record i must belong to world i, since the names are not compared. Records beyond the
        // last world are not read.
        const Masks_t won = Intersection(GameLevels[i].levelConfig.Masks(), data.Levels.at(i).AvailableMasks);
        masks.insert(masks.end(), won.begin(), won.end());
    }
    return masks;
}

LegacyUnlockedItemsComputer::Masks_t
LegacyUnlockedItemsComputer::UnlockedShopMasks(const GameData& data) const {
    return Intersection(shopConfig.Masks(), data.shopItems.at(0).AvailableMasks);
}

LegacyUnlockedItemsComputer::Masks_t
LegacyUnlockedItemsComputer::GetAllUnlockedMasks(const GameData& data) const {
    Masks_t masks = UnlockedLevelsMasks(data);
    const Masks_t shop = UnlockedShopMasks(data);
    // Nothing is filtered here: a mask configured and owned both in a world and in the shop
    // appears twice.
    masks.insert(masks.end(), shop.begin(), shop.end());
    return masks;
}

LegacyUnlockedItemsComputer::Backgrounds_t
LegacyUnlockedItemsComputer::UnlockedShopBackgrounds(const GameData& data) const {
    return Intersection(shopConfig.Backgrounds(), data.shopItems.at(0).AvailableBackgrounds);
}

LegacyUnlockedItemsComputer::FX_t LegacyUnlockedItemsComputer::UnlockedShopFXs(const GameData& data) const {
    return Intersection(shopConfig.FX(), data.shopItems.at(0).AvailableFXs);
}

} // namespace Havlora
