#pragma once

#include <optional>
#include <vector>

#include "game/progress/GameData.h"
#include "game/progress/LevelConfig.h"
#include "game/progress/MapLevelConfig.h"

namespace Havlora {

// Completes a save with a record per configured world and the shop's items, nothing owned in
// what it adds. Holds its own copy of the configuration, which never changes after start-up.
class GameDataBuilder {
public:
    GameDataBuilder(std::vector<MapLevelConfig> levels, LevelConfig shopConfig);

    // A new save when there is none; otherwise the given save, completed.
    GameData InitializeGameDataIfNecessary(std::optional<GameData> data) const;
    GameData CreateAndGetData() const;
    GameData& CreateDataGameLevel(GameData& data) const;
    GameData& AddShopItems(GameData& data) const;
    // Adds to the first shop record the configured items it lists nowhere, as not owned.
    GameData& checkNewShopObjects(GameData& data) const;

private:
    std::vector<MapLevelConfig> Levels;
    LevelConfig shopConfig;
};

} // namespace Havlora
