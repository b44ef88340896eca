#pragma once

#include <memory>
#include <string_view>

#include "app/onboarding/BrushMountingState.h"
#include "core/collections/SerializableDictionary.h"
#include "engine/json/Json.h"
#include "engine/render/Sprite.h"

namespace engine {
class Resources;
}

namespace TovixApp {

// The popup picture for each bad mounting state, kept in an asset by sprite name.
class BrushMountingErrorSpriteMap {
public:
    static constexpr const char* AssetPath = "config/onboarding/BrushMountingErrorSpriteMap.json";

    // The state's sprite; none for a state without one (logged).
    std::shared_ptr<const engine::Sprite> GetErrorTranslationKeys(BrushMountingState state) const;

    // Outside text {"_Keys": [states by name or number], "_Values": [sprite names]} to a map, or
    // the reason it is none.
    static engine::json::Parsed<BrushMountingErrorSpriteMap> Read(std::string_view text);
    // An asset that cannot be read is logged with its reason and reads as an empty map.
    static std::shared_ptr<const BrushMountingErrorSpriteMap> Load(const engine::Resources& resources,
                                                                   std::string_view path = AssetPath);

    TovixCore::SerializableDictionary<BrushMountingState, std::shared_ptr<const engine::Sprite>> map;
};

} // namespace TovixApp
