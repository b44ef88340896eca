#include "engine/core/WallClock.h"

#include "engine/core/LocalTimeFields.h"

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
    errno = 0;
    const std::time_t moment = MakeLocalTime(wall);
    if (moment == -1 && errno != 0) {
        throw std::out_of_range("the local time is outside the system's calendar");
    }
    return UtcTime{seconds{moment}} + (local - wall);
}

} // namespace engine
