/*
 * Converts between chrono times and tick counts and measures a brushing's end against a UTC
 * reference. Local offsets come from the C library's zone rules, unless a caller passes its own
 * source to TimeSinceReference.
 */
#include "bridge/brushing/Brushing.h"

#include <ctime>

#include "engine/core/LocalTimeFields.h"
#include "engine/core/WallClock.h"

namespace Havlora {

namespace {

// Ticks from 0001-01-01 to 1970-01-01, the epoch of the chrono clocks.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

std::chrono::seconds OffsetOf(std::time_t moment) {
    std::tm local{};
    // A moment that cannot be converted counts as having no offset.
    if (localtime_r(&moment, &local) == nullptr) {
        return std::chrono::seconds{0};
    }
    return std::chrono::seconds{local.tm_gmtoff};
}

} // namespace

std::int64_t ToTicks(DateTime dateTime) {
    return dateTime.time_since_epoch().count() + kUnixEpochTicks;
}

DateTime FromTicks(std::int64_t ticks) {
    return DateTime{Ticks{ticks - kUnixEpochTicks}};
}

DateTime ToLocalDateTime(std::chrono::system_clock::time_point moment) {
    using namespace std::chrono;
    ::tzset(); // pick up a changed TZ; localtime_r alone may keep the first one it read
    // Floor, unlike a plain cast, also rounds moments before 1970 downwards.
    const auto since = floor<Ticks>(moment.time_since_epoch());
    const std::time_t seconds = floor<std::chrono::seconds>(moment.time_since_epoch()).count();
    return DateTime{since + duration_cast<Ticks>(OffsetOf(seconds))};
}

DateTime LocalNow(const engine::WallClock& clock) {
    return std::chrono::floor<Ticks>(clock.Now());
}

std::chrono::seconds LocalUtcOffsetAt(DateTime localTime) {
    using namespace std::chrono;
    return OffsetOf(engine::MakeLocalTime(floor<seconds>(localTime)));
}

std::int64_t Brushing::TimeSinceReference(DateTime reference, const UtcOffsetSource& offsetAt) const {
    // The timestamp is local and the reference UTC, so the offset is subtracted. An end at 14:00
    // with a two-hour offset, against 11:00 UTC, gives 3600 seconds; an end before the reference
    // gives a negative result.
    const std::chrono::seconds offset = offsetAt(FromTicks(Timestamp));
    const std::int64_t span =
        Timestamp - ToTicks(reference) - std::chrono::duration_cast<Ticks>(offset).count();
    return span / Ticks::period::den; // truncates toward zero
}

} // namespace Havlora
