#pragma once

#include <cstdint>
#include <string_view>

namespace Havlora {

// The toothbrush's mouth zones; the numbers are the zone numbers of the device messages.
enum class UlvoToothbrushZone : std::int32_t {
    None = -1,
    BottomMolarLeftOcclusal = 0,
    BottomMolarLeftExterior = 1,
    BottomMolarLeftInterior = 2,
    BottomMolarRightOcclusal = 3,
    BottomMolarRightExterior = 4,
    BottomMolarRightInterior = 5,
    BottomIncisorExterior = 6,
    BottomIncisorInterior = 7,
    TopMolarLeftOcclusal = 8,
    TopMolarLeftExterior = 9,
    TopMolarLeftInterior = 10,
    TopMolarRightOcclusal = 11,
    TopMolarRightExterior = 12,
    TopMolarRightInterior = 13,
    TopIncisorExterior = 14,
    TopIncisorInterior = 15,
};

inline constexpr std::int32_t UlvoToothbrushZoneCount = 16;

// Whether a zone number of a device message names one of the sixteen mouth zones.
constexpr bool IsUlvoToothbrushZone(std::int32_t number) {
    return number >= 0 && number < UlvoToothbrushZoneCount;
}

// The zone's name as declared; "None" for None and for numbers that name no zone.
constexpr std::string_view ToString(UlvoToothbrushZone zone) {
    constexpr std::string_view names[UlvoToothbrushZoneCount] = {
        "BottomMolarLeftOcclusal",  "BottomMolarLeftExterior",  "BottomMolarLeftInterior",
        "BottomMolarRightOcclusal", "BottomMolarRightExterior", "BottomMolarRightInterior",
        "BottomIncisorExterior",    "BottomIncisorInterior",    "TopMolarLeftOcclusal",
        "TopMolarLeftExterior",     "TopMolarLeftInterior",     "TopMolarRightOcclusal",
        "TopMolarRightExterior",    "TopMolarRightInterior",    "TopIncisorExterior",
        "TopIncisorInterior",
    };
    auto number = static_cast<std::int32_t>(zone);
    return IsUlvoToothbrushZone(number) ? names[number] : std::string_view("None");
}

} // namespace Havlora
