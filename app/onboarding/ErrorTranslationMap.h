#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "bridge/backend/ConnectionErrorID.h"
#include "core/collections/SerializableDictionary.h"
#include "engine/json/Json.h"

namespace engine {
class Resources;
}

namespace TovixApp {

// The localization ids of one error popup's texts.
struct ErrorPopupTranslationKeys {
    std::string Title;
    std::string ContentKey;
    std::string FirstButtonKey;
    std::string SecondButtonKey;

    bool operator==(const ErrorPopupTranslationKeys&) const = default;
};

TOVIX_JSON_RECORD(ErrorPopupTranslationKeys, Title, ContentKey, FirstButtonKey, SecondButtonKey)

// Backend error code to the texts of its popup, kept in an asset:
// {"_Keys": ["EmailAlreadyExists", 2147483647, ...], "_Values": [{"Title": ..., "ContentKey": ...,
// "FirstButtonKey": ..., "SecondButtonKey": ...}, ...]}; keys by name or number, one value each.
class ErrorTranslationMap
    : public TovixCore::SerializableDictionary<Havlora::ConnectionErrorID, ErrorPopupTranslationKeys> {
public:
    static constexpr const char* DefaultAsset = "config/onboarding/ErrorsTranslationsMap.json";
    static constexpr const char* ChinaAsset = "config/onboarding/ChinaErrorsTranslationsMap.json";

    // Outside text to a map, or the reason it is not one.
    static engine::json::Parsed<ErrorTranslationMap> Read(std::string_view text);
    // An asset that cannot be read is logged with its reason and read as an empty map.
    static std::shared_ptr<ErrorTranslationMap> Load(const engine::Resources& resources,
                                                     std::string_view path);
};

// A key that names no known code, or key and value lists of different lengths, is a JsonError.
void from_json(const engine::json::Json& json, ErrorTranslationMap& map);
// Written as the dictionary it is: the map is also a range of its keys, which the JSON library
// would otherwise write alone, as an array.
void to_json(engine::json::Json& json, const ErrorTranslationMap& map);

} // namespace TovixApp
