#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Forward.h"
#include "engine/json/Json.h"

namespace Havlora {

// 100-nanosecond units, the resolution of brushing timestamps.
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
// A wall-clock date-time with no zone attached; the game passes local time.
using DateTime = std::chrono::local_time<Ticks>;

// Ticks since 0001-01-01 00:00 of the same calendar.
std::int64_t ToTicks(DateTime dateTime);
DateTime FromTicks(std::int64_t ticks);

// The local wall-clock time of a moment, by the process's time zone.
DateTime ToLocalDateTime(std::chrono::system_clock::time_point moment);
// What the engine's wall clock reads now.
DateTime LocalNow(const engine::WallClock& clock);

// Offset of local time from UTC that was in force at a given local wall-clock time.
using UtcOffsetSource = std::function<std::chrono::seconds(DateTime localTime)>;
// By the C library's zone rules (TZ); inside a DST gap or overlap one of the two offsets is taken.
std::chrono::seconds LocalUtcOffsetAt(DateTime localTime);

// One finished brushing, as sent to the backend or kept until it can be.
struct Brushing {
    std::int64_t Duration = 0;  // whole seconds
    std::int64_t Timestamp = 0; // ticks of the end, local wall-clock time
    std::int32_t Coins = 0;
    std::int32_t Points = 0;
    std::int32_t Quality = 0; // percent of the goal spent in good position
    std::int32_t GoalDuration = 0;
    std::string ProcessedData;

    // Whole seconds from reference (a UTC date-time) to the end of the brushing. The local offset is
    // the one of the brushing's own time, so a record kept across a DST change is not sent an hour
    // off.
    std::int64_t TimeSinceReference(DateTime reference,
                                    const UtcOffsetSource& offsetAt = LocalUtcOffsetAt) const;

    bool operator==(const Brushing&) const = default;
};

TOVIX_JSON_RECORD(Brushing, Duration, Timestamp, Coins, Points, Quality, GoalDuration, ProcessedData)

} // namespace Havlora
