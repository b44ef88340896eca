#include "engine/core/WallClock.h"

#include <cerrno>
#include <ctime>
#include <stdexcept>

namespace engine {

namespace {

using namespace std::chrono;

// Whole milliseconds: float frame steps add up with a drift far below one over hours of frames,
// so a clock that ran 60 frames of 1/60 s reads one second on.
using Resolution = milliseconds;

} // namespace

WallClock::UtcTime WallClock::UtcNow() const {
    if (!start_) {
        return floor<Duration>(system_clock::now());
    }
    const duration<double> elapsed{frames_.unscaledTime - start_->unscaledTime};
    return start_->at + round<Resolution>(elapsed);
}

year_month_day WallClock::Today() const {
    return year_month_day{floor<days>(Now())};
}

void WallClock::StartAt(LocalTime start) {
    start_ = Start{ToUtc(start), frames_.unscaledTime};
}

WallClock::LocalTime WallClock::ToLocal(UtcTime moment) {
    ::tzset(); // a changed TZ is read again; localtime_r alone may keep the zone it read first
    const std::time_t seconds = floor<std::chrono::seconds>(moment).time_since_epoch().count();
    std::tm local{};
    const auto offset = localtime_r(&seconds, &local) != nullptr ? std::chrono::seconds{local.tm_gmtoff}
                                                                 : std::chrono::seconds{};
    return LocalTime{moment.time_since_epoch() + offset};
}

WallClock::UtcTime WallClock::ToUtc(LocalTime local) {
    const auto wall = floor<seconds>(local);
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
    fields.tm_isdst = -1; // the zone's rules decide
    errno = 0;
    const std::time_t moment = std::mktime(&fields);
    if (moment == -1 && errno != 0) {
        throw std::out_of_range("the local time is outside the system's calendar");
    }
    return UtcTime{seconds{moment}} + (local - wall);
}

} // namespace engine
