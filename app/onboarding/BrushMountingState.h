#pragma once

#include <cstdint>
#include <string>

#include "core/utils/EnumNames.h"
#include "engine/json/Json.h"

namespace TovixApp {

// How the toothbrush sits on its camera add-on, as the mounting check sees it.
enum class BrushMountingState : std::int32_t {
    Good = 0,
    OnlyPlugged = 1,
    PoorMounting = 2,
    BrushFacesDown = 3,
    Unknown = 4,
};

inline constexpr auto BrushMountingStateNames =
    TovixCore::MakeEnumNames<BrushMountingState>({{BrushMountingState::Good, "Good"},
                                                  {BrushMountingState::OnlyPlugged, "OnlyPlugged"},
                                                  {BrushMountingState::PoorMounting, "PoorMounting"},
                                                  {BrushMountingState::BrushFacesDown, "BrushFacesDown"},
                                                  {BrushMountingState::Unknown, "Unknown"}},
                                                 "brush mounting state");

// The state's name; the number of a value without one.
std::string NameOf(BrushMountingState state);

// In assets a state is its name or its number; anything else is a JsonError.
void to_json(engine::json::Json& json, BrushMountingState state);
void from_json(const engine::json::Json& json, BrushMountingState& state);

} // namespace TovixApp
