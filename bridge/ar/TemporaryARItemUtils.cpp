/*
 * Decides whether a day falls in a yearly window written as two "dd/MM" texts. The item overloads
 * take the texts from the item, the current-date overloads supply today's date, and both end in
 * IsDateInRange, which holds the whole rule. Each text is read as a day of today's year, so the
 * same window comes round every year.
 */
#include "bridge/ar/TemporaryARItemUtils.h"

#include <optional>
#include <string>

#include "bridge/ar/ARItem.h"
#include "core/logging/MobileDebugView.h"
#include "core/utils/TextParse.h"
#include "engine/core/WallClock.h"

namespace Havlora {

namespace {

using namespace std::chrono;

// "dd/MM" in the given year, or none when the text is no such day.
std::optional<year_month_day> ParseDay(std::string_view text, year inYear) {
    // The form is strict: "1/12" fails on length, so days and months below ten need their leading
    // zero.
    if (text.size() != 5 || text[2] != '/') {
        return std::nullopt;
    }
    const auto dayNumber = TovixCore::ParseInteger<unsigned>(text.substr(0, 2));
    const auto monthNumber = TovixCore::ParseInteger<unsigned>(text.substr(3, 2));
    if (!dayNumber || !monthNumber) {
        return std::nullopt;
    }
    const year_month_day date{inYear, month{*monthNumber}, day{*dayNumber}};
    // Two numbers can still name no real day: "31/04" fails in any year, and "29/02" passes only
    // in a leap year.
    if (!date.ok()) {
        return std::nullopt;
    }
    return date;
}

} // namespace

bool TemporaryARItemUtils::IsTemporaryARItemAvailable(const ARItem& item, const engine::WallClock& clock) {
    return IsCurrentDateInRange(item.date_begin(), item.date_end(), clock);
}

bool TemporaryARItemUtils::IsCurrentDateInRange(std::string_view dBegin, std::string_view dEnd,
                                                const engine::WallClock& clock) {
    return IsDateInRange(dBegin, dEnd, clock.Today());
}

bool TemporaryARItemUtils::IsTemporaryARItemAvailable(const ARItem& item) {
    return IsCurrentDateInRange(item.date_begin(), item.date_end());
}

bool TemporaryARItemUtils::IsCurrentDateInRange(std::string_view dBegin, std::string_view dEnd) {
    // A clock that is never started reads the system's date.
    const engine::Time noFrames;
    return IsCurrentDateInRange(dBegin, dEnd, engine::WallClock(noFrames));
}

bool TemporaryARItemUtils::IsDateInRange(std::string_view dBegin, std::string_view dEnd,
                                         year_month_day today) {
    // Tested before parsing so that an item without a window gives false quietly, without the
    // error logged below.
    if (dBegin.empty() || dEnd.empty()) {
        return false;
    }
    const auto begin = ParseDay(dBegin, today.year());
    const auto end = ParseDay(dEnd, today.year());
    if (!begin || !end) {
        MobileDebugView::LogError("Seasonal window \"" + std::string(dBegin) + "\" to \"" +
                                  std::string(dEnd) + "\" names no day of " +
                                  std::to_string(static_cast<int>(today.year())));
        return false;
    }
    // An equal begin and end make a window of one day. A begin later than the end, such as "15/12"
    // to "06/01", takes the branch below: January 3 passes by the end test, December 20 by the
    // begin test, and January 10 fails both.
    if (*begin <= *end) {
        return *begin <= today && today <= *end;
    }
    // Over New Year: from the begin day to December 31, and from January 1 to the end day.
    return *begin <= today || today <= *end;
}

} // namespace Havlora
