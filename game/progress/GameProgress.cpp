#include "game/progress/GameProgress.h"

#include <algorithm>

#include "engine/json/Json.h"

namespace Havlora {

namespace {

using engine::json::detail::CheckedGet;
using engine::json::detail::ReadField;

template <class J>
void Write(J& j, const GameProgress& p) {
    j = J::object();
    j["Diamonds"] = p.Diamonds;
    j["FavoriteColor"] = p.FavoriteColor ? J(*p.FavoriteColor) : J(nullptr);
    j["UnlockedMasks"] = p.UnlockedMasks;
    j["ShopUnlockedMasks"] = p.ShopUnlockedMasks;
    j["UnlockedBackgrounds"] = p.UnlockedBackgrounds;
    j["ShopUnlockedBackgrounds"] = p.ShopUnlockedBackgrounds;
    j["NumberOfGamesPlayedByWorld"] = p.NumberOfGamesPlayedByWorld;
    j["NumberOfFinishedGamesByWorld"] = p.NumberOfFinishedGamesByWorld;
    j["HasAlreadyPlayedAGame"] = p.HasAlreadyPlayedAGame();
}

template <class J>
void ReadCounts(const J& j, const char* key, std::map<std::string, std::int32_t>& counts) {
    counts.clear();
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) {
        return;
    }
    if (!it->is_object()) {
        throw engine::json::JsonError(std::string(key) + " is not an object");
    }
    for (const auto& [world, count] : it->items()) {
        counts[world] = CheckedGet<std::int32_t>(count);
    }
}

template <class J>
void Read(const J& j, GameProgress& p) {
    const GameProgress defaults;
    ReadField(j, "Diamonds", p.Diamonds, defaults.Diamonds);
    auto colour = j.find("FavoriteColor");
    p.FavoriteColor = colour == j.end() || colour->is_null()
                          ? std::nullopt
                          : std::optional(colour->template get<std::string>());
    ReadField(j, "UnlockedMasks", p.UnlockedMasks, defaults.UnlockedMasks);
    ReadField(j, "ShopUnlockedMasks", p.ShopUnlockedMasks, defaults.ShopUnlockedMasks);
    ReadField(j, "UnlockedBackgrounds", p.UnlockedBackgrounds, defaults.UnlockedBackgrounds);
    ReadField(j, "ShopUnlockedBackgrounds", p.ShopUnlockedBackgrounds, defaults.ShopUnlockedBackgrounds);
    ReadCounts(j, "NumberOfGamesPlayedByWorld", p.NumberOfGamesPlayedByWorld);
    ReadCounts(j, "NumberOfFinishedGamesByWorld", p.NumberOfFinishedGamesByWorld);
}

} // namespace

std::vector<std::string> GameProgress::EveryUnlockedMask() const {
    std::vector<std::string> masks;
    for (const auto* list : {&UnlockedMasks, &ShopUnlockedMasks}) {
        for (const std::string& mask : *list) {
            if (std::find(masks.begin(), masks.end(), mask) == masks.end()) {
                masks.push_back(mask);
            }
        }
    }
    return masks;
}

bool GameProgress::HasAlreadyPlayedAGame() const {
    return std::any_of(NumberOfGamesPlayedByWorld.begin(), NumberOfGamesPlayedByWorld.end(),
                       [](const auto& entry) { return entry.second > 0; });
}

void to_json(nlohmann::json& j, const GameProgress& progress) {
    Write(j, progress);
}
void to_json(nlohmann::ordered_json& j, const GameProgress& progress) {
    Write(j, progress);
}
void from_json(const nlohmann::json& j, GameProgress& progress) {
    Read(j, progress);
}
void from_json(const nlohmann::ordered_json& j, GameProgress& progress) {
    Read(j, progress);
}

} // namespace Havlora
