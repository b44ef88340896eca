#pragma once

#include <chrono>
#include <optional>

#include "engine/core/Time.h"

namespace engine {

// The local date and time as the game reads them. By default the system's; once started at a
// given time it runs with the frames' unscaled time from there, so a run or a test sees the day
// and hour it asks for and moves exactly with its frames.
class WallClock {
public:
    // Microseconds: every date of the years 0 to 9999 fits, which nanoseconds would not.
    using Duration = std::chrono::microseconds;
    using LocalTime = std::chrono::local_time<Duration>;
    using UtcTime = std::chrono::sys_time<Duration>;

    // Reads the frames' unscaled time; `frames` outlives the clock.
    explicit WallClock(const Time& frames) : frames_(frames) {}

    // The local date and time now.
    LocalTime Now() const { return ToLocal(UtcNow()); }
    // The same moment in UTC.
    UtcTime UtcNow() const;
    // The local date of now.
    std::chrono::year_month_day Today() const;

    // From this frame on the clock reads `start`, then runs with the unscaled frame time. A local
    // time that the zone skips (a daylight-saving gap) starts at the moment the C library gives it.
    void StartAt(LocalTime start);
    // False while the clock reads the system's.
    bool IsStarted() const { return start_.has_value(); }

    // Between UTC and the local time of the process's zone (TZ), by the C library's rules; in an
    // overlap of two local hours one of them is taken.
    static LocalTime ToLocal(UtcTime moment);
    static UtcTime ToUtc(LocalTime local);

private:
    struct Start {
        UtcTime at;
        double unscaledTime = 0;
    };

    const Time& frames_;
    std::optional<Start> start_;
};

} // namespace engine
