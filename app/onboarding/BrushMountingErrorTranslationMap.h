#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/onboarding/BrushMountingState.h"
#include "core/collections/SerializableDictionary.h"
#include "engine/json/Json.h"

namespace engine {
class Resources;
}

namespace TovixApp {

// The localization key of the popup text for each bad mounting state, kept in an asset.
class BrushMountingErrorTranslationMap {
public:
    static constexpr const char* AssetPath = "config/onboarding/BrushMountingErrorTranslationMap.json";

    // The state's key; none for a state without one (logged).
    std::optional<std::string> GetErrorTranslationKeys(BrushMountingState state) const;
    // The same, but a state without a key takes the key of defaultState (none when that has
    // none either).
    std::optional<std::string> GetErrorTranslationKeys(BrushMountingState state,
                                                       BrushMountingState defaultState) const;

    // Outside text {"_Keys": [states by name or number], "_Values": [keys]} to a map, or the
    // reason it is none.
    static engine::json::Parsed<BrushMountingErrorTranslationMap> Read(std::string_view text);
    // An asset that cannot be read is logged with its reason and reads as an empty map.
    static std::shared_ptr<const BrushMountingErrorTranslationMap> Load(const engine::Resources& resources,
                                                                        std::string_view path = AssetPath);

    TovixCore::SerializableDictionary<BrushMountingState, std::string> map;
};

} // namespace TovixApp
