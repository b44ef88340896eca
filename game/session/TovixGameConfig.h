#pragma once

#include <cstdint>

#include "engine/json/Json.h"

namespace engine {
class Resources;
}

namespace Havlora {

// The game's timing: how long a zone stays the objective and how long a game lasts.
struct TovixGameConfig {
    static constexpr const char* assetPath = "config/TovixGameConfig.json";

    float TimePerZone = 10;   // seconds
    float GameDuration = 120; // seconds
    std::int32_t MinDiamondsToDisplayTuto = 0;

    // The asset's values; when it cannot be read the reason is logged and the defaults above hold.
    static TovixGameConfig Load(const engine::Resources& assets);
};

TOVIX_JSON_RECORD(TovixGameConfig, TimePerZone, GameDuration, MinDiamondsToDisplayTuto)

} // namespace Havlora
