/*
 * Turns an asset of states and sprite names into a lookup table of shared sprites, which Load
 * fills through Read and GetErrorTranslationKeys searches.
 */
#include "app/onboarding/BrushMountingErrorSpriteMap.h"

#include <cstddef>
#include <string>

#include "app/onboarding/BrushMountingAssets.h"
#include "core/logging/MobileDebugView.h"

namespace TovixApp {

std::shared_ptr<const engine::Sprite>
BrushMountingErrorSpriteMap::GetErrorTranslationKeys(BrushMountingState state) const {
    if (map.ContainsKey(state)) {
        return map[state];
    }
    Havlora::MobileDebugView::LogError("No sprite for brush mounting state '" + NameOf(state) + "'");
    return nullptr;
}

engine::json::Parsed<BrushMountingErrorSpriteMap> BrushMountingErrorSpriteMap::Read(std::string_view text) {
    return BrushMountingAssets::ReadStateMap<std::string>(text).map([](const auto& names) {
        BrushMountingErrorSpriteMap read;
        // ReadStateMap has already refused lists of different lengths, so one index serves both.
        for (std::size_t i = 0; i < names.Keys().size(); ++i) {
            read.map.Add(names.Keys()[i], std::make_shared<const engine::Sprite>(names.Values()[i]));
        }
        return read;
    });
}

std::shared_ptr<const BrushMountingErrorSpriteMap>
BrushMountingErrorSpriteMap::Load(const engine::Resources& resources, std::string_view path) {
    auto read = BrushMountingAssets::Load(resources, path, "Brush mounting error pictures", &Read);
    // The result is an empty map rather than null after a failed read, so a caller can look up
    // without a null check; each lookup then logs and returns no sprite.
    return std::make_shared<const BrushMountingErrorSpriteMap>(read ? std::move(*read)
                                                                    : BrushMountingErrorSpriteMap{});
}

} // namespace TovixApp
