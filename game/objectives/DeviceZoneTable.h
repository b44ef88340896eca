#pragma once

#include <array>
#include <cstdint>

#include "bridge/device/UlvoToothbrushZone.h"
#include "bridge/tracking/ToothbrushPosition.h"

namespace Havlora {

// The game zone of each of the toothbrush's sixteen device zones, indexed by device zone.
inline constexpr std::array<ToothbrushPosition, UlvoToothbrushZoneCount> DeviceZoneTable = {
    ToothbrushPosition::BAS_GAUCHE,  ToothbrushPosition::BAS_GAUCHE,  ToothbrushPosition::BAS_GAUCHE,
    ToothbrushPosition::BAS_DROITE,  ToothbrushPosition::BAS_DROITE,  ToothbrushPosition::BAS_DROITE,
    ToothbrushPosition::CENTER,      ToothbrushPosition::CENTER,      ToothbrushPosition::HAUT_GAUCHE,
    ToothbrushPosition::HAUT_GAUCHE, ToothbrushPosition::HAUT_GAUCHE, ToothbrushPosition::HAUT_DROITE,
    ToothbrushPosition::HAUT_DROITE, ToothbrushPosition::HAUT_DROITE, ToothbrushPosition::CENTER,
    ToothbrushPosition::CENTER,
};

// INACTIVE for None and any number that names no device zone (compared unsigned, so negatives too).
constexpr ToothbrushPosition GameZoneOf(UlvoToothbrushZone zone) {
    auto index = static_cast<std::uint32_t>(zone);
    return index < DeviceZoneTable.size() ? DeviceZoneTable[index] : ToothbrushPosition::INACTIVE;
}

} // namespace Havlora
