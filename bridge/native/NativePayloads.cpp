/*
 * Converts two state enums to text and back, each through a single compile-time table that serves
 * both directions.
 */
#include "bridge/native/NativePayloads.h"

#include "core/utils/EnumNames.h"

namespace Havlora {

namespace {

// A new state needs a row here, or ToString gives an empty text for it. Both "TooFast" and "1"
// parse to TooFast.
constexpr auto speedNames = TovixCore::MakeEnumNames<BrushingSpeedState>(
    {
        {BrushingSpeedState::GoodSpeed, "GoodSpeed"},
        {BrushingSpeedState::TooFast, "TooFast"},
        {BrushingSpeedState::TooSlow, "TooSlow"},
        {BrushingSpeedState::WaitBeforeNext, "WaitBeforeNext"},
        {BrushingSpeedState::Unknown, "Unknown"},
    },
    "brushing speed state");

// Unknown is 0 here but 4 among the speeds, so the text "0" means Unknown here and GoodSpeed
// there.
constexpr auto borderNames = TovixCore::MakeEnumNames<BrushBorderState>(
    {
        {BrushBorderState::Unknown, "Unknown"},
        {BrushBorderState::NoDetectedPosition, "NoDetectedPosition"},
        {BrushBorderState::AddonOutOfImage, "AddonOutOfImage"},
        {BrushBorderState::AddonClosetoBorder, "AddonClosetoBorder"},
        {BrushBorderState::AddonInImage, "AddonInImage"},
    },
    "brush border state");

} // namespace

// A number cast to the enum without being a defined value yields an empty view, not an error.
std::string_view ToString(BrushingSpeedState state) {
    return speedNames.Name(state).value_or(std::string_view{});
}

std::string_view ToString(BrushBorderState state) {
    return borderNames.Name(state).value_or(std::string_view{});
}

std::optional<BrushingSpeedState> ParseBrushingSpeedState(std::string_view text) {
    return speedNames.FromNameOrNumber(text);
}

std::optional<BrushBorderState> ParseBrushBorderState(std::string_view text) {
    return borderNames.FromNameOrNumber(text);
}

} // namespace Havlora
