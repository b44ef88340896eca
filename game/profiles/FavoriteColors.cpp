/*
 * Reads the list of colour names from a JSON asset and checks names against it, so that a name
 * from elsewhere is used only when it is configured.
 */
#include "game/profiles/FavoriteColors.h"

#include <algorithm>

#include "core/logging/MobileDebugView.h"
#include "engine/resources/Resources.h"
#include "game/profiles/TovixProfile.h"

namespace Havlora {

bool FavoriteColors::Contains(std::string_view name) const {
    return std::find(colorNames.begin(), colorNames.end(), name) != colorNames.end();
}

std::string FavoriteColors::OrDefault(std::string_view name) const {
    // The default is not looked up itself: with an empty list, any name gives "yellow".
    return Contains(name) ? std::string(name) : std::string(TovixProfile::DefaultFavoriteColor);
}

FavoriteColors FavoriteColors::Load(const engine::Resources& assets) {
    const auto text = assets.LoadText(assetPath);
    // Wrapping the load error in the parse result lets a missing asset and malformed JSON share
    // the one error branch below.
    auto colors = text ? engine::json::TryFromJson<FavoriteColors>(*text)
                       : engine::json::Parsed<FavoriteColors>(tl::unexpected(text.error()));
    if (!colors) {
        MobileDebugView::LogError(std::string("FavoriteColors: ") + assetPath + " cannot be read (" +
                                  colors.error() + "); only the default colour is known");
        return FavoriteColors{{TovixProfile::DefaultFavoriteColor}};
    }
    return std::move(*colors);
}

} // namespace Havlora
