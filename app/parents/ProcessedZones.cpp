/*
 * Turns the JSON detail of a brushing into per-zone times and grades them. Read walks the fixed
 * zone table and sums each zone's passes, tolerating missing or malformed members; the text
 * overload of HalfPoints grades what Read returns and adds up the results.
 */
#include "app/parents/ProcessedZones.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace TovixApp {

namespace {

// A whole number, written as a number or as its text; anything else reads as nothing.
std::optional<std::int64_t> WholeNumber(const nlohmann::json& value) {
    if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    }
    if (value.is_number_unsigned()) {
        const auto unsignedValue = value.get<std::uint64_t>();
        if (unsignedValue <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return static_cast<std::int64_t>(unsignedValue);
        }
        return std::nullopt;
    }
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        std::int64_t number = 0;
        const char* end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, number);
        // The whole text must be a number that fits: "12" reads as 12, while "12.5", "12 " and an
        // overflowing value read as nothing.
        if (!text.empty() && error == std::errc{} && stop == end) {
            return number;
        }
    }
    return std::nullopt;
}

std::int64_t Saturated(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        // A sum can overflow only when both terms have the same sign, so the sign of b tells which
        // limit to return.
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    return sum;
}

} // namespace

std::vector<ProcessedZones::ZoneTime> ProcessedZones::Read(const std::string& processedData) {
    // With exceptions off, malformed text gives a discarded value, which fails the object test
    // below.
    const nlohmann::json data = nlohmann::json::parse(processedData, nullptr, false);
    std::vector<ZoneTime> zones;
    if (!data.is_object()) {
        return zones;
    }
    for (const Zone& zone : Zones) {
        const auto member = data.find(zone.key);
        if (member == data.end()) {
            continue;
        }
        ZoneTime time;
        time.position = zone.position;
        // A zone that is present but not an object is still listed, with no expected time and 0
        // effective.
        if (member->is_object()) {
            if (const auto expected = member->find("expected_time"); expected != member->end()) {
                time.expected = WholeNumber(*expected);
            }
            if (const auto passes = member->find("passes"); passes != member->end() && passes->is_array()) {
                for (const auto& pass : *passes) {
                    if (!pass.is_object()) {
                        continue;
                    }
                    if (const auto effective = pass.find("effective_time"); effective != pass.end()) {
                        time.effective = Saturated(time.effective, WholeNumber(*effective).value_or(0));
                    }
                }
            }
        }
        zones.push_back(time);
    }
    return zones;
}

int ProcessedZones::HalfPoints(std::int64_t expected, std::int64_t effective) {
    // Single-precision factors, rounded halves to even, as the grades were always given.
    const auto threshold = [expected](float factor) {
        return static_cast<double>(std::nearbyint(static_cast<float>(expected) * factor));
    };
    const auto brushed = static_cast<double>(effective);
    // For 240 expected the limits are 192 and 120: 193 earns 2, 192 and 120 earn 1, 119 earns 0.
    if (brushed > threshold(0.8f)) {
        return 2;
    }
    return brushed >= threshold(0.5f) ? 1 : 0;
}

int ProcessedZones::HalfPoints(const std::string& processedData) {
    int total = 0;
    for (const ZoneTime& zone : Read(processedData)) {
        // Absent zones add nothing, so five zones give at most 10.
        total += HalfPoints(zone.Expected(), zone.effective);
    }
    return total;
}

} // namespace TovixApp
