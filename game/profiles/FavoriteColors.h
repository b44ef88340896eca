#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Json.h"

namespace engine {
class Resources;
}

namespace Havlora {

// The favourite colours a child can pick; each names a built-in avatar of the same name.
struct FavoriteColors {
    static constexpr const char* assetPath = "config/FavoriteColors.json";

    std::vector<std::string> colorNames;

    bool Contains(std::string_view name) const;
    // The name when it is configured, else the default colour.
    std::string OrDefault(std::string_view name) const;

    // The configured colours; when the asset cannot be read, the reason is logged and only the
    // default colour is known.
    static FavoriteColors Load(const engine::Resources& assets);
};

TOVIX_JSON_RECORD(FavoriteColors, colorNames)

} // namespace Havlora
