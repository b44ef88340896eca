#pragma once

#include <cstdint>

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

} // namespace Havlora
