/*
 * Keeps the zone filter's factor table in one flat static array shared by all instances.
 * Constructing an instance rewrites the whole table, so levels set earlier through SetLevel are
 * lost, and before the first construction the cells read 0. GetLevel and SetLevel both reach their
 * cell through Index, which does the range check.
 */
#include "bridge/device/UlvoProcessData.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace Havlora {

namespace {

using Zone = UlvoToothbrushZone;

// Each pair is marked both ways; the same shapes on the bottom and the top jaw.
constexpr std::pair<Zone, Zone> kConfusedPairs[] = {
    {Zone::BottomMolarLeftOcclusal, Zone::BottomMolarRightOcclusal},
    {Zone::BottomMolarLeftExterior, Zone::BottomMolarRightInterior},
    {Zone::BottomMolarLeftExterior, Zone::BottomIncisorExterior},
    {Zone::BottomMolarLeftInterior, Zone::BottomMolarRightExterior},
    {Zone::BottomMolarLeftInterior, Zone::BottomIncisorExterior},
    {Zone::BottomMolarRightExterior, Zone::BottomIncisorExterior},
    {Zone::BottomMolarRightInterior, Zone::BottomIncisorExterior},
    {Zone::TopMolarLeftOcclusal, Zone::TopMolarRightOcclusal},
    {Zone::TopMolarLeftExterior, Zone::TopMolarRightInterior},
    {Zone::TopMolarLeftExterior, Zone::TopIncisorExterior},
    {Zone::TopMolarLeftInterior, Zone::TopMolarRightExterior},
    {Zone::TopMolarLeftInterior, Zone::TopIncisorExterior},
    {Zone::TopMolarRightExterior, Zone::TopIncisorExterior},
    {Zone::TopMolarRightInterior, Zone::TopIncisorExterior},
};

constexpr std::int32_t kConfusedLevel = 100;

} // namespace

// The fill must come before the pairs, or it would wipe them. SetLevel writes a single cell, so
// both orders are set: zones 1 and 6 mark cells 22 and 97.
UlvoProcessData::UlvoProcessData() {
    ConfustionMatrix_.fill(1);
    for (const auto& [a, b] : kConfusedPairs) {
        SetLevel(static_cast<std::int32_t>(a), static_cast<std::int32_t>(b), kConfusedLevel);
        SetLevel(static_cast<std::int32_t>(b), static_cast<std::int32_t>(a), kConfusedLevel);
    }
}

std::size_t UlvoProcessData::Index(std::int32_t y, std::int32_t x) {
    // Row and column are checked separately because a bad column can still give a valid offset:
    // (0, 16) would land on 16, the cell of (1, 0). None, being -1, is refused too.
    if (!IsUlvoToothbrushZone(y) || !IsUlvoToothbrushZone(x)) {
        throw std::out_of_range("level table cell (" + std::to_string(y) + ", " + std::to_string(x) +
                                ") is outside 0..15");
    }
    return static_cast<std::size_t>(y * UlvoToothbrushZoneCount + x);
}

std::int32_t UlvoProcessData::GetLevel(std::int32_t y, std::int32_t x) {
    return ConfustionMatrix_[Index(y, x)];
}

void UlvoProcessData::SetLevel(std::int32_t y, std::int32_t x, std::int32_t level) {
    ConfustionMatrix_[Index(y, x)] = level;
}

} // namespace Havlora
