#pragma once

#include <chrono>
#include <ctime>

namespace engine {

// The C library's moment of a local wall time under the zone's rules (daylight saving decided by
// them); -1 where the calendar cannot hold it, as mktime says.
inline std::time_t MakeLocalTime(std::chrono::local_seconds wall) {
    using namespace std::chrono;
    const auto day = floor<days>(wall);
    const year_month_day date{day};
    const hh_mm_ss<seconds> clock{wall - day};

    std::tm fields{};
    fields.tm_year = static_cast<int>(date.year()) - 1900;
    fields.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
    fields.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
    fields.tm_hour = static_cast<int>(clock.hours().count());
    fields.tm_min = static_cast<int>(clock.minutes().count());
    fields.tm_sec = static_cast<int>(clock.seconds().count());
    fields.tm_isdst = -1;
    return std::mktime(&fields);
}

} // namespace engine
