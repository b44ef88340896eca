#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/onboarding/BrushMountingState.h"
#include "core/collections/SerializableDictionary.h"
#include "core/logging/MobileDebugView.h"
#include "engine/json/Json.h"
#include "engine/resources/Resources.h"

// Reading the mounting screens' assets: the validator's state list and the state maps.
namespace TovixApp::BrushMountingAssets {

template <class Value>
using StateMap = TovixCore::SerializableDictionary<BrushMountingState, Value>;

// Outside text to a state map ({"_Keys": [...], "_Values": [...]}), or why it is none; lists
// that differ in count are refused.
template <class Value>
engine::json::Parsed<StateMap<Value>> ReadStateMap(std::string_view text) {
    auto map = engine::json::TryFromJson<StateMap<Value>>(text);
    if (map && map->Keys().size() != map->Values().size()) {
        return tl::unexpected(std::to_string(map->Keys().size()) + " keys for " +
                              std::to_string(map->Values().size()) + " values");
    }
    return map;
}

// The asset read by `read` (text to Parsed), or none with the reason logged as
// "<what> <path> not read: <reason>".
template <class Reader>
auto Load(const engine::Resources& resources, std::string_view path, std::string_view what, Reader read)
    -> std::optional<typename decltype(read(std::string_view{}))::value_type> {
    std::string reason;
    if (auto text = resources.LoadText(path); !text) {
        reason = text.error();
    } else if (auto parsed = read(std::string_view(*text)); !parsed) {
        reason = parsed.error();
    } else {
        return std::move(*parsed);
    }
    Havlora::MobileDebugView::LogError(std::string(what) + " " + std::string(path) + " not read: " + reason);
    return std::nullopt;
}

} // namespace TovixApp::BrushMountingAssets
