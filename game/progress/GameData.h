#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/Json.h"

namespace Havlora {

// The working shape of a child's progress: one record per world, the diamonds and the shop.
struct GameData {
    struct LevelData {
        std::string LevelID;
        std::vector<std::string> AvailableMasks;
        // One entry per mask of the world: the owned masks' win counts, then 0s.
        std::vector<std::int32_t> MaskCount;
        std::vector<std::string> UnavailableMasks;
        std::int32_t NbFinishedGame = 0;
        std::int32_t NbFinishedGameWithMask = 0;
    };
    struct ShopData {
        std::vector<std::string> AvailableMasks;
        std::vector<std::int32_t> MaskCount;
        std::vector<std::string> UnavailableMasks;
        std::vector<std::string> AvailableBackgrounds;
        std::vector<std::int32_t> BGCount;
        std::vector<std::string> UnavailableBackgrounds;
        std::vector<std::string> AvailableFXs;
        std::vector<std::int32_t> FXCount;
        std::vector<std::string> UnavailableFXs;
    };

    std::vector<LevelData> Levels;
    std::int32_t SoftCurrency = 0;
    std::vector<ShopData> shopItems; // only the first is used
};
TOVIX_JSON_RECORD(GameData::LevelData, LevelID, AvailableMasks, MaskCount, UnavailableMasks, NbFinishedGame,
                  NbFinishedGameWithMask)
TOVIX_JSON_RECORD(GameData::ShopData, AvailableMasks, MaskCount, UnavailableMasks, AvailableBackgrounds,
                  BGCount, UnavailableBackgrounds, AvailableFXs, FXCount, UnavailableFXs)
TOVIX_JSON_RECORD(GameData, Levels, SoftCurrency, shopItems)

} // namespace Havlora
