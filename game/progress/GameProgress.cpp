/*
 * Converts a child's progress to and from JSON and derives two answers from it. The public hooks
 * for plain and ordered JSON lead to one Write and one Read template, so both kinds follow the
 * same keys and rules. A key changed on one side only would make its value fall back on the
 * default at the next load.
 */
#include "game/progress/GameProgress.h"

#include <algorithm>

#include "engine/json/Json.h"

namespace Havlora {

namespace {

using engine::json::detail::CheckedGet;
using engine::json::detail::ReadField;

template <class J>
void Write(J& j, const GameProgress& p) {
    // Starting from an empty object drops whatever j held. Ordered JSON keeps the keys in the
    // order of these statements, while plain JSON sorts them.
    j = J::object();
    j["Diamonds"] = p.Diamonds;
    // No colour is written as null, which ReadNullable turns back into no colour.
    j["FavoriteColor"] = p.FavoriteColor ? J(*p.FavoriteColor) : J(nullptr);
    j["UnlockedMasks"] = p.UnlockedMasks;
    j["ShopUnlockedMasks"] = p.ShopUnlockedMasks;
    j["UnlockedBackgrounds"] = p.UnlockedBackgrounds;
    j["ShopUnlockedBackgrounds"] = p.ShopUnlockedBackgrounds;
    j["NumberOfGamesPlayedByWorld"] = p.NumberOfGamesPlayedByWorld;
    j["NumberOfFinishedGamesByWorld"] = p.NumberOfFinishedGamesByWorld;
    j["HasAlreadyPlayedAGame"] = p.HasAlreadyPlayedAGame();
}

using Counts = std::map<std::string, std::int32_t>;

// A member that may be null: none when it is null or missing.
template <class T, class J>
std::optional<T> ReadNullable(const J& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) {
        return std::nullopt;
    }
    // A value of the wrong kind is not treated as missing: the error goes on to the caller, with
    // the key added to it.
    try {
        return CheckedGet<T>(*it);
    } catch (const engine::json::JsonError& e) {
        throw e.InMember(key);
    }
}

template <class J>
void Read(const J& j, GameProgress& p) {
    engine::json::detail::RequireObject(j);
    // Defaults come from a fresh record and not from p, which may already hold other values.
    const GameProgress defaults;
    ReadField(j, "Diamonds", p.Diamonds, defaults.Diamonds);
    p.FavoriteColor = ReadNullable<std::string>(j, "FavoriteColor");
    ReadField(j, "UnlockedMasks", p.UnlockedMasks, defaults.UnlockedMasks);
    ReadField(j, "ShopUnlockedMasks", p.ShopUnlockedMasks, defaults.ShopUnlockedMasks);
    ReadField(j, "UnlockedBackgrounds", p.UnlockedBackgrounds, defaults.UnlockedBackgrounds);
    ReadField(j, "ShopUnlockedBackgrounds", p.ShopUnlockedBackgrounds, defaults.ShopUnlockedBackgrounds);
    // A null or missing map becomes an empty one, so older counters in p do not survive the read.
    p.NumberOfGamesPlayedByWorld = ReadNullable<Counts>(j, "NumberOfGamesPlayedByWorld").value_or(Counts{});
    p.NumberOfFinishedGamesByWorld =
        ReadNullable<Counts>(j, "NumberOfFinishedGamesByWorld").value_or(Counts{});
}

} // namespace

std::vector<std::string> GameProgress::EveryUnlockedMask() const {
    std::vector<std::string> masks;
    for (const auto* list : {&UnlockedMasks, &ShopUnlockedMasks}) {
        for (const std::string& mask : *list) {
            // Searching the result also removes repeats within one list: a, b, b and then b, c
            // give a, b, c.
            if (std::find(masks.begin(), masks.end(), mask) == masks.end()) {
                masks.push_back(mask);
            }
        }
    }
    return masks;
}

bool GameProgress::HasAlreadyPlayedAGame() const {
    // Having an entry is not enough, as the converter adds a 0 for each configured world: {w1: 0}
    // gives false, {w1: 0, w2: 1} gives true.
    return std::any_of(NumberOfGamesPlayedByWorld.begin(), NumberOfGamesPlayedByWorld.end(),
                       [](const auto& entry) { return entry.second > 0; });
}

// The JSON library finds these hooks by argument-dependent lookup, so they must stay in the
// namespace of GameProgress.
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
