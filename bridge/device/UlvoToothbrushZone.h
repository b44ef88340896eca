/*
 * Defines the mouth zones with their numbers, the range check for raw numbers and the names for
 * display. The numbers double as row and column indices of the level table in UlvoProcessData, so
 * they must stay gapless from 0. A raw number should pass IsUlvoToothbrushZone before it is used
 * as an index; ToString needs no such check.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "core/utils/EnumNames.h"

namespace Havlora {

// The toothbrush's mouth zones; the numbers are the zone numbers of the device messages.
enum class UlvoToothbrushZone : std::int32_t {
    // Lies outside the range on purpose: IsUlvoToothbrushZone(-1) is false, so None can't address
    // a table cell.
    None = -1,
    BottomMolarLeftOcclusal = 0,
    BottomMolarLeftExterior = 1,
    BottomMolarLeftInterior = 2,
    BottomMolarRightOcclusal = 3,
    BottomMolarRightExterior = 4,
    BottomMolarRightInterior = 5,
    BottomIncisorExterior = 6,
    BottomIncisorInterior = 7,
    // The top jaw repeats the order of the bottom jaw 8 higher: BottomMolarLeftExterior is 1 and
    // TopMolarLeftExterior is 9.
    TopMolarLeftOcclusal = 8,
    TopMolarLeftExterior = 9,
    TopMolarLeftInterior = 10,
    TopMolarRightOcclusal = 11,
    TopMolarRightExterior = 12,
    TopMolarRightInterior = 13,
    TopIncisorExterior = 14,
    TopIncisorInterior = 15,
};

// Counts the zones 0 to 15 without None. It sets both the range check and the side of the level
// table, 16 * 16 = 256 cells, so a new zone has to raise it.
inline constexpr std::int32_t UlvoToothbrushZoneCount = 16;

// Whether a zone number of a device message names one of the sixteen mouth zones.
constexpr bool IsUlvoToothbrushZone(std::int32_t number) {
    return number >= 0 && number < UlvoToothbrushZoneCount;
}

// Kept by hand beside the enum: a zone added there needs its entry here, or ToString shows it as
// "None".
inline constexpr auto UlvoToothbrushZoneNames = TovixCore::MakeEnumNames<UlvoToothbrushZone>(
    {
        {UlvoToothbrushZone::None, "None"},
        {UlvoToothbrushZone::BottomMolarLeftOcclusal, "BottomMolarLeftOcclusal"},
        {UlvoToothbrushZone::BottomMolarLeftExterior, "BottomMolarLeftExterior"},
        {UlvoToothbrushZone::BottomMolarLeftInterior, "BottomMolarLeftInterior"},
        {UlvoToothbrushZone::BottomMolarRightOcclusal, "BottomMolarRightOcclusal"},
        {UlvoToothbrushZone::BottomMolarRightExterior, "BottomMolarRightExterior"},
        {UlvoToothbrushZone::BottomMolarRightInterior, "BottomMolarRightInterior"},
        {UlvoToothbrushZone::BottomIncisorExterior, "BottomIncisorExterior"},
        {UlvoToothbrushZone::BottomIncisorInterior, "BottomIncisorInterior"},
        {UlvoToothbrushZone::TopMolarLeftOcclusal, "TopMolarLeftOcclusal"},
        {UlvoToothbrushZone::TopMolarLeftExterior, "TopMolarLeftExterior"},
        {UlvoToothbrushZone::TopMolarLeftInterior, "TopMolarLeftInterior"},
        {UlvoToothbrushZone::TopMolarRightOcclusal, "TopMolarRightOcclusal"},
        {UlvoToothbrushZone::TopMolarRightExterior, "TopMolarRightExterior"},
        {UlvoToothbrushZone::TopMolarRightInterior, "TopMolarRightInterior"},
        {UlvoToothbrushZone::TopIncisorExterior, "TopIncisorExterior"},
        {UlvoToothbrushZone::TopIncisorInterior, "TopIncisorInterior"},
    },
    "toothbrush zone");

// The zone's name as declared; "None" for None and for numbers that name no zone.
constexpr std::string_view ToString(UlvoToothbrushZone zone) {
    return UlvoToothbrushZoneNames.Name(zone).value_or("None");
}

} // namespace Havlora
