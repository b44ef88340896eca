#include "bridge/native/NativePayloads.h"

#include <array>
#include <charconv>
#include <utility>

namespace Havlora {

namespace {

constexpr std::array<std::pair<BrushingSpeedState, std::string_view>, 5> speedNames{{
    {BrushingSpeedState::GoodSpeed, "GoodSpeed"},
    {BrushingSpeedState::TooFast, "TooFast"},
    {BrushingSpeedState::TooSlow, "TooSlow"},
    {BrushingSpeedState::WaitBeforeNext, "WaitBeforeNext"},
    {BrushingSpeedState::Unknown, "Unknown"},
}};

constexpr std::array<std::pair<BrushBorderState, std::string_view>, 5> borderNames{{
    {BrushBorderState::Unknown, "Unknown"},
    {BrushBorderState::NoDetectedPosition, "NoDetectedPosition"},
    {BrushBorderState::AddonOutOfImage, "AddonOutOfImage"},
    {BrushBorderState::AddonClosetoBorder, "AddonClosetoBorder"},
    {BrushBorderState::AddonInImage, "AddonInImage"},
}};

template <class E, std::size_t N>
std::string_view NameOf(const std::array<std::pair<E, std::string_view>, N>& names, E value) {
    for (const auto& [entry, name] : names) {
        if (entry == value) {
            return name;
        }
    }
    return {};
}

template <class E, std::size_t N>
std::optional<E> Parse(const std::array<std::pair<E, std::string_view>, N>& names, std::string_view text) {
    for (const auto& [entry, name] : names) {
        if (name == text) {
            return entry;
        }
    }
    std::int32_t number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    for (const auto& [entry, name] : names) {
        if (static_cast<std::int32_t>(entry) == number) {
            return entry;
        }
    }
    return std::nullopt;
}

} // namespace

std::string_view ToString(BrushingSpeedState state) {
    return NameOf(speedNames, state);
}

std::string_view ToString(BrushBorderState state) {
    return NameOf(borderNames, state);
}

std::optional<BrushingSpeedState> ParseBrushingSpeedState(std::string_view text) {
    return Parse(speedNames, text);
}

std::optional<BrushBorderState> ParseBrushBorderState(std::string_view text) {
    return Parse(borderNames, text);
}

} // namespace Havlora
