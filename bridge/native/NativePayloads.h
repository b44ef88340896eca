#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Json.h"

namespace Havlora {

// Payload records of the native messages; the JSON keys are the field names as spelled here.

struct DetectionPoints {
    std::vector<float> points;
    std::vector<float> translation;
    std::vector<float> rotation;

    friend bool operator==(const DetectionPoints&, const DetectionPoints&) = default;
};
TOVIX_JSON_RECORD(DetectionPoints, points, translation, rotation)

struct MarkerPoints {
    std::vector<float> points;

    friend bool operator==(const MarkerPoints&, const MarkerPoints&) = default;
};
TOVIX_JSON_RECORD(MarkerPoints, points)

struct ToothbrushResult {
    std::string Name;
    std::string MacAdress;

    friend bool operator==(const ToothbrushResult&, const ToothbrushResult&) = default;
};
TOVIX_JSON_RECORD(ToothbrushResult, Name, MacAdress)

// Zone numbers and their weights, paired by index.
struct UlvoZoneDetection {
    std::vector<std::int32_t> points;
    std::vector<std::int32_t> weight;
};
TOVIX_JSON_RECORD(UlvoZoneDetection, points, weight)

struct UlvoZoneData {
    UlvoZoneData() = default;
    UlvoZoneData(std::int32_t p, std::int32_t w) : point(p), weight(w) {}

    std::int32_t point = 0; // an UlvoToothbrushZone number
    std::int32_t weight = 0;

    friend bool operator==(const UlvoZoneData&, const UlvoZoneData&) = default;
};
TOVIX_JSON_RECORD(UlvoZoneData, point, weight)

enum class BrushingSpeedState : std::int32_t {
    GoodSpeed = 0,
    TooFast = 1,
    TooSlow = 2,
    WaitBeforeNext = 3,
    Unknown = 4
};

enum class BrushBorderState : std::int32_t {
    Unknown = 0,
    NoDetectedPosition = 1,
    AddonOutOfImage = 2,
    AddonClosetoBorder = 3,
    AddonInImage = 4
};

std::string_view ToString(BrushingSpeedState state);
std::string_view ToString(BrushBorderState state);
// By exact name, or by the decimal number of a defined value; nothing otherwise.
std::optional<BrushingSpeedState> ParseBrushingSpeedState(std::string_view text);
std::optional<BrushBorderState> ParseBrushBorderState(std::string_view text);

} // namespace Havlora
