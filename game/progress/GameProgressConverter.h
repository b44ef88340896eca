#pragma once

#include <memory>

#include "game/progress/GameData.h"
#include "game/progress/GameProgress.h"

namespace Havlora {

class UnlockedItemsComputer;
class WorldConfigRepository;

// Turns the stored progress into the working one and back, over the configured worlds.
class GameProgressConverter {
public:
    GameProgressConverter(std::shared_ptr<const WorldConfigRepository> levelsConfig,
                          std::shared_ptr<const UnlockedItemsComputer> unlockedItemsComputer);

    // No record gives 0 diamonds, empty lists and a 0 counter for every configured world.
    // A level without a name, or repeating one, is reported and its counters left out.
    GameProgress ToGameProgress(const GameData* gameData) const;
    // A won mask that no world lists any more is reported and left out.
    GameData ToGameData(const GameProgress& progress) const;

private:
    std::shared_ptr<const WorldConfigRepository> config;
    std::shared_ptr<const UnlockedItemsComputer> computer;
};

} // namespace Havlora
