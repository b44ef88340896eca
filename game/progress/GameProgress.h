#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Havlora {

// The stored shape of a child's progress, as the progress stores keep it.
struct GameProgress {
    std::int32_t Diamonds = 0;
    std::optional<std::string> FavoriteColor; // filled by the stores
    std::vector<std::string> UnlockedMasks;
    std::vector<std::string> ShopUnlockedMasks;
    std::vector<std::string> UnlockedBackgrounds;
    std::vector<std::string> ShopUnlockedBackgrounds;
    // Per world, its finished games with a mask, which drive the boss schedule.
    std::map<std::string, std::int32_t> NumberOfGamesPlayedByWorld;
    // Per world, all its finished games, so the count survives a save and a load.
    std::map<std::string, std::int32_t> NumberOfFinishedGamesByWorld;

    // The world masks first, then the shop masks not already listed; no repeats.
    std::vector<std::string> EveryUnlockedMask() const;
    bool HasAlreadyPlayedAGame() const;
};

// Keys in declaration order, then the derived "HasAlreadyPlayedAGame", which reading ignores.
// Missing keys keep their defaults; a value of the wrong kind or range is a JSON error.
void to_json(nlohmann::json& j, const GameProgress& progress);
void to_json(nlohmann::ordered_json& j, const GameProgress& progress);
void from_json(const nlohmann::json& j, GameProgress& progress);
void from_json(const nlohmann::ordered_json& j, GameProgress& progress);

} // namespace Havlora
