/*
 * Loads the two onboarding maps from JSON assets along one path: Load calls LoadMap, which reads
 * the text and parses it, and the from_json of the map's type fills content through ReadEntries.
 * The two from_json functions differ only in the table of names that resolves the keys.
 */
#include "core/analytics/OnboardingAnalyticsMaps.h"

#include "core/logging/MobileDebugView.h"
#include "engine/resources/Resources.h"

namespace TovixApp {

namespace {

// Rows are kept in file order, and a repeated key is not filtered out here. A throw midway leaves
// the rows read so far in entries.
template <class Key, class Value, class Names>
void ReadEntries(const engine::json::Json& json, const Names& names,
                 std::vector<TovixCore::ScriptableDictionaryEntry<Key, Value>>& entries) {
    entries.clear();
    for (const auto& row : json.at("content")) {
        const auto& keyJson = row.at("key");
        // An integer key is looked up by number, another is read as text: in the event map 101 and
        // "ScreenEngagement_GoToAgeCheck" name the same code.
        std::optional<Key> key = keyJson.is_number_integer()
                                     ? names.FromNumber(keyJson.template get<std::int32_t>())
                                     : names.FromName(keyJson.template get<std::string>());
        // One unknown key rejects the whole asset rather than just its row.
        if (!key) {
            throw engine::json::JsonError("unknown key " + keyJson.dump());
        }
        entries.emplace_back(*key, row.at("value").template get<Value>());
    }
}

// The result is never null: both failure paths return the fresh map, still empty, so callers need
// no null test.
template <class Map>
std::shared_ptr<Map> LoadMap(const engine::Resources& resources, std::string_view path) {
    auto map = std::make_shared<Map>();
    auto text = resources.LoadText(path);
    if (!text) {
        Havlora::MobileDebugView::LogError("Analytics map " + std::string(path) +
                                           " not read: " + text.error());
        return map;
    }
    auto parsed = engine::json::TryFromJson<Map>(*text);
    if (!parsed) {
        Havlora::MobileDebugView::LogError("Analytics map " + std::string(path) +
                                           " not read: " + parsed.error());
        return map;
    }
    map->content = std::move(parsed->content);
    return map;
}

} // namespace

// Stays in the map's own namespace, outside the unnamed one, so that the JSON library can find it
// through the argument's type.
void from_json(const engine::json::Json& json, AnalyticsOnboardingScreensMap& map) {
    ReadEntries(json, OnboardingScreensNames, map.content);
}

void from_json(const engine::json::Json& json, OnboardingAnalyticsEventMap& map) {
    ReadEntries(json, OnboardingAnalyticsEventNames, map.content);
}

std::shared_ptr<AnalyticsOnboardingScreensMap>
AnalyticsOnboardingScreensMap::Load(const engine::Resources& resources, std::string_view path) {
    return LoadMap<AnalyticsOnboardingScreensMap>(resources, path);
}

std::shared_ptr<OnboardingAnalyticsEventMap>
OnboardingAnalyticsEventMap::Load(const engine::Resources& resources, std::string_view path) {
    return LoadMap<OnboardingAnalyticsEventMap>(resources, path);
}

} // namespace TovixApp
