/*
 * Converts a mounting state to text and JSON and back through one table of names, so writing and
 * reading agree on the spelling. A value without a name is written as its number in text. Reading
 * fills a local optional first, so the target keeps its old value when the JSON is refused.
 */
#include "app/onboarding/BrushMountingState.h"

#include <optional>
#include <utility>

namespace TovixApp {

std::string NameOf(BrushMountingState state) {
    if (const auto name = BrushMountingStateNames.Name(state)) {
        return std::string(*name);
    }
    return std::to_string(static_cast<std::int32_t>(state));
}

void to_json(engine::json::Json& json, BrushMountingState state) {
    json = NameOf(state);
}

void from_json(const engine::json::Json& json, BrushMountingState& state) {
    std::optional<BrushMountingState> read;
    if (json.is_string()) {
        read = BrushMountingStateNames.FromName(json.get_ref<const std::string&>());
    } else if (json.is_number_integer()) {
        // The range is checked on the full 64-bit value before it is narrowed; otherwise
        // 4294967296 would wrap to 0 and read as Good.
        const bool fits = json.is_number_unsigned() ? std::in_range<std::int32_t>(json.get<std::uint64_t>())
                                                    : std::in_range<std::int32_t>(json.get<std::int64_t>());
        if (fits) {
            read = BrushMountingStateNames.FromNumber(json.get<std::int32_t>());
        }
    }
    if (!read) {
        throw engine::json::JsonError("not a brush mounting state: " + json.dump());
    }
    state = *read;
}

} // namespace TovixApp
