#pragma once

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bridge/ar/ARBackground.h"
#include "bridge/ar/ARFX.h"
#include "bridge/ar/ARMasks.h"
#include "game/progress/GameData.h"
#include "game/progress/LevelConfig.h"
#include "game/progress/MapLevelConfig.h"

namespace Havlora {

// The configured items that a save owns. Worlds and level records pair by position, and the
// shop lists read the first shop record: a save lacking either is std::out_of_range.
class LegacyUnlockedItemsComputer {
public:
    using Masks_t = LevelConfig::Masks_t;
    using Backgrounds_t = LevelConfig::Backgrounds_t;
    using FX_t = LevelConfig::FX_t;

    LegacyUnlockedItemsComputer(std::vector<MapLevelConfig> levels, LevelConfig shopConfig);

    Masks_t UnlockedLevelsMasks(const GameData& data) const;
    Masks_t UnlockedShopMasks(const GameData& data) const;
    Masks_t GetAllUnlockedMasks(const GameData& data) const;
    Backgrounds_t UnlockedShopBackgrounds(const GameData& data) const;
    Backgrounds_t UnlockedBackGrounds(const GameData& data) const { return UnlockedShopBackgrounds(data); }
    FX_t UnlockedShopFXs(const GameData& data) const;
    FX_t UnlockedFXs(const GameData& data) const { return UnlockedShopFXs(data); }

    // The items, in their order, whose id is among ids.
    template <class Item>
    static std::vector<std::shared_ptr<const Item>>
    Intersection(const std::vector<std::shared_ptr<const Item>>& items, const std::vector<std::string>& ids) {
        std::vector<std::shared_ptr<const Item>> kept;
        std::copy_if(items.begin(), items.end(), std::back_inserter(kept), [&](const auto& item) {
            return std::find(ids.begin(), ids.end(), item->ID()) != ids.end();
        });
        return kept;
    }

private:
    std::vector<MapLevelConfig> GameLevels;
    LevelConfig shopConfig;
};

} // namespace Havlora
