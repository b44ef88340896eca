// Arbitrary text as the runner's start time of the wall clock. Checks that an accepted text names
// a real day and time of day, reads back as itself when written again, and starts a clock that
// reads it in a zone without daylight saving.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "Require.h"
#include "core/utils/TextParse.h"
#include "engine/core/WallClock.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace std::chrono;
    static const bool utc = [] {
        ::setenv("TZ", "UTC0", 1);
        ::tzset();
        return true;
    }();
    (void)utc;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = TovixCore::ParseLocalDateTime(text);
    if (!parsed) {
        Require(!parsed.error().empty(), "a refusal says why");
        return 0;
    }
    const auto day = floor<days>(*parsed);
    const year_month_day date{day};
    const hh_mm_ss<seconds> clock{*parsed - day};
    Require(date.ok() && clock.hours() < 24h, "an accepted text is a real day and time of day");
    char written[32];
    std::snprintf(written, sizeof written, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    const std::string_view again(written);
    Require(text == again || (text.size() == 16 && again.substr(0, 16) == text && again.substr(16) == ":00"),
            "an accepted text reads back as itself");

    const engine::Time frames;
    engine::WallClock wall(frames);
    wall.StartAt(*parsed);
    Require(wall.Now() == *parsed, "a started clock reads its start");
    return 0;
}
