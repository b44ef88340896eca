#pragma once

#include <array>
#include <cstdint>

#include "bridge/device/UlvoToothbrushZone.h"

namespace Havlora {

// State of the toothbrush's zone filter: the current zone and the level table that says by
// what factor a candidate must outweigh the current zone to replace it.
class UlvoProcessData {
public:
    // Row y, column x at y * 16 + x.
    using LevelTable = std::array<std::int32_t, UlvoToothbrushZoneCount * UlvoToothbrushZoneCount>;

    // Refills the level table: 1 everywhere, 100 for the pairs of zones easily mistaken for
    // each other.
    UlvoProcessData();

    UlvoToothbrushZone Current = UlvoToothbrushZone::None;

    // Raise std::out_of_range for a row or column outside 0..15.
    static std::int32_t GetLevel(std::int32_t y, std::int32_t x);
    static void SetLevel(std::int32_t y, std::int32_t x, std::int32_t level);
    static const LevelTable& ConfustionMatrix() { return ConfustionMatrix_; }

private:
    static std::size_t Index(std::int32_t y, std::int32_t x);

    static inline LevelTable ConfustionMatrix_{};
};

} // namespace Havlora
