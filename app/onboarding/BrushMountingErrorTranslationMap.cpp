/*
 * Finds the localization key for a mounting state, with an optional second state to fall back on,
 * in a table that Load reads from an asset and hands out as const.
 */
#include "app/onboarding/BrushMountingErrorTranslationMap.h"

#include "app/onboarding/BrushMountingAssets.h"
#include "core/logging/MobileDebugView.h"

#include <utility>

namespace TovixApp {

std::optional<std::string>
BrushMountingErrorTranslationMap::GetErrorTranslationKeys(BrushMountingState state) const {
    if (map.ContainsKey(state)) {
        return map[state];
    }
    Havlora::MobileDebugView::LogError("No translation for brush mounting state '" + NameOf(state) + "'");
    return std::nullopt;
}

std::optional<std::string>
BrushMountingErrorTranslationMap::GetErrorTranslationKeys(BrushMountingState state,
                                                          BrushMountingState defaultState) const {
    // Uses the lookup above, so a missing state is logged even when the default then supplies a
    // key.
    if (auto key = GetErrorTranslationKeys(state)) {
        return key;
    }
    // The default is looked up in the map directly, so its absence adds no second log line.
    if (map.ContainsKey(defaultState)) {
        return map[defaultState];
    }
    return std::nullopt;
}

engine::json::Parsed<BrushMountingErrorTranslationMap>
BrushMountingErrorTranslationMap::Read(std::string_view text) {
    // The parsed map already has the stored type, so it is moved in whole instead of being rebuilt
    // entry by entry.
    return BrushMountingAssets::ReadStateMap<std::string>(text).map([](auto map) {
        BrushMountingErrorTranslationMap read;
        read.map = std::move(map);
        return read;
    });
}

std::shared_ptr<const BrushMountingErrorTranslationMap>
BrushMountingErrorTranslationMap::Load(const engine::Resources& resources, std::string_view path) {
    auto read = BrushMountingAssets::Load(resources, path, "Brush mounting error texts", &Read);
    return std::make_shared<const BrushMountingErrorTranslationMap>(
        read ? std::move(*read) : BrushMountingErrorTranslationMap{});
}

} // namespace TovixApp
