/*
 * Turns a JSON asset of parallel key and value lists into a lookup from backend error code to
 * popup texts. Load reads the text and passes it to Read, whose parsing reaches from_json; there
 * CodeOf resolves each key. Malformed data is thrown as a JsonError inside from_json, comes back
 * from Read as a failed result, and ends in Load as a log entry and an empty map.
 */
#include "app/onboarding/ErrorTranslationMap.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "core/logging/MobileDebugView.h"
#include "engine/resources/Resources.h"

namespace TovixApp {

namespace {

std::optional<Havlora::ConnectionErrorID> CodeOf(const engine::json::Json& key) {
    if (key.is_number_integer()) {
        const auto number = key.get<std::int64_t>();
        // The range is tested before narrowing, since 4294967297 would otherwise wrap to 1 and
        // could pass for a different code.
        if (number < INT32_MIN || number > INT32_MAX) {
            return std::nullopt;
        }
        return Havlora::FindConnectionErrorID(static_cast<std::int32_t>(number));
    }
    if (key.is_string()) {
        return Havlora::FindConnectionErrorID(std::string_view(key.get_ref<const std::string&>()));
    }
    return std::nullopt;
}

} // namespace

void from_json(const engine::json::Json& json, ErrorTranslationMap& map) {
    engine::json::detail::RequireObject(json);
    std::vector<ErrorPopupTranslationKeys> values;
    engine::json::detail::ReadField(json, "_Values", values, std::vector<ErrorPopupTranslationKeys>{});
    // The old content goes before the keys are checked, so an error thrown below leaves the map
    // empty or filled up to the bad key.
    map.Clear();
    const auto keys = json.find("_Keys");
    if (keys == json.end()) {
        // Both lists absent or empty means an empty map; values without keys are an error.
        if (!values.empty()) {
            throw engine::json::JsonError("_Keys", "missing beside its values");
        }
        return;
    }
    if (!keys->is_array()) {
        throw engine::json::JsonError("_Keys", "expected an array");
    }
    if (keys->size() != values.size()) {
        throw engine::json::JsonError("_Keys", std::to_string(keys->size()) + " keys for " +
                                                   std::to_string(values.size()) + " values");
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto code = CodeOf((*keys)[i]);
        if (!code) {
            throw engine::json::JsonError("_Keys[" + std::to_string(i) + "]",
                                          "not an error code: " + (*keys)[i].dump());
        }
        map.Add(*code, std::move(values[i]));
    }
}

void to_json(engine::json::Json& json, const ErrorTranslationMap& map) {
    // The cast selects the dictionary's own overload; without it this function would call itself
    // endlessly.
    to_json(json, static_cast<const ErrorTranslationMap::SerializableDictionary&>(map));
}

engine::json::Parsed<ErrorTranslationMap> ErrorTranslationMap::Read(std::string_view text) {
    return engine::json::TryFromJson<ErrorTranslationMap>(text);
}

// The result is never null: either failure yields a new empty map.
std::shared_ptr<ErrorTranslationMap> ErrorTranslationMap::Load(const engine::Resources& resources,
                                                               std::string_view path) {
    auto text = resources.LoadText(path);
    if (!text) {
        Havlora::MobileDebugView::LogError("Error map " + std::string(path) + " not read: " + text.error());
        return std::make_shared<ErrorTranslationMap>();
    }
    auto parsed = Read(*text);
    if (!parsed) {
        Havlora::MobileDebugView::LogError("Error map " + std::string(path) + " not read: " + parsed.error());
        return std::make_shared<ErrorTranslationMap>();
    }
    return std::make_shared<ErrorTranslationMap>(std::move(*parsed));
}

} // namespace TovixApp
