/*
 * Reads the timing from its JSON asset; a failed load is turned into the same error type as a
 * failed parse, so one branch logs the reason and returns the struct's defaults for both.
 */
#include "game/session/TovixGameConfig.h"

#include "core/logging/MobileDebugView.h"
#include "engine/resources/Resources.h"

namespace Havlora {

TovixGameConfig TovixGameConfig::Load(const engine::Resources& assets) {
    const auto text = assets.LoadText(assetPath);
    auto config = text ? engine::json::TryFromJson<TovixGameConfig>(*text)
                       : engine::json::Parsed<TovixGameConfig>(tl::unexpected(text.error()));
    if (!config) {
        MobileDebugView::LogError(std::string("TovixGameConfig: ") + assetPath + " cannot be read (" +
                                  config.error() + "); the default timing is used");
        return TovixGameConfig{};
    }
    return std::move(*config);
}

} // namespace Havlora
