#pragma once

#include <string_view>
#include <vector>

#include "game/progress/LevelConfig.h"
#include "game/progress/MapLevelConfig.h"

namespace Havlora {

// The worlds in map order and the shop's content.
struct LevelConfigurationList {
    static constexpr std::string_view AssetPath = "config/LevelConfigurationList.json";

    std::vector<MapLevelConfig> MapLevelConfigurations;
    LevelConfig ShopLevelConfiguration;

    // A world that cannot be read is reported and left out; without a readable list, or shop,
    // that part is empty.
    static LevelConfigurationList Load(const engine::Resources& assets, std::string_view path = AssetPath);
};

} // namespace Havlora
