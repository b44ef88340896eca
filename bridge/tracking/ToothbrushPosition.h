#pragma once

#include <cstdint>

namespace Havlora {

// The brush quadrant seen by the camera; also the objective sent back to the camera side.
enum class ToothbrushPosition : std::int32_t {
    HAUT_GAUCHE = 0, // upper left
    HAUT_DROITE = 1, // upper right
    BAS_GAUCHE = 2,  // lower left
    BAS_DROITE = 3,  // lower right
    CENTER = 4,
    INACTIVE = 5,
};

// Whether a number from the camera side names one of the values above.
constexpr bool IsToothbrushPosition(std::int32_t value) {
    return value >= static_cast<std::int32_t>(ToothbrushPosition::HAUT_GAUCHE) &&
           value <= static_cast<std::int32_t>(ToothbrushPosition::INACTIVE);
}

} // namespace Havlora
