/*
 * Checks the date windows that decide whether a temporary item is available, first against a given
 * day, then against the engine's clock. A window is two day and month texts such as 01/12, without
 * a year, so the day asked about settles whether 29/02 exists and on which side of New Year it
 * falls. Refused dates show up as errors in a console log, which the tests read after their calls.
 */
#include "bridge/ar/TemporaryARItemUtils.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "bridge/ar/ARMasks.h"
#include "engine/Engine.h"
#include "support/ConsoleLog.h"

namespace {

using namespace std::chrono;
using Havlora::TemporaryARItemUtils;

TEST(TemporaryARItemUtilsTest, WindowHoldsFromBeginDayToEndDayIncluded) {
    engine::Engine engine;
    test_support::ConsoleLog log(engine);
    struct Case {
        const char* begin;
        const char* end;
        year_month_day today;
        bool expected;
    };
    const Case cases[] = {
        {"01/12", "31/12", 2026y / December / 15d, true},
        {"01/12", "31/12", 2026y / December / 1d, true},
        {"01/12", "31/12", 2026y / December / 31d, true},
        {"01/12", "31/12", 2026y / November / 30d, false},
        // Over New Year: both sides of it, and the days just outside.
        {"20/12", "06/01", 2026y / December / 20d, true},
        {"20/12", "06/01", 2026y / December / 31d, true},
        {"20/12", "06/01", 2027y / January / 1d, true},
        {"20/12", "06/01", 2027y / January / 6d, true},
        {"20/12", "06/01", 2027y / January / 7d, false},
        {"20/12", "06/01", 2026y / December / 19d, false},
        {"", "31/12", 2026y / December / 15d, false},
        {"01/12", "", 2026y / December / 15d, false},
        // 29/02 only names a day in a leap year.
        {"29/02", "01/03", 2028y / February / 29d, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TemporaryARItemUtils::IsDateInRange(c.begin, c.end, c.today), c.expected)
            << c.begin << " to " << c.end << " on " << static_cast<unsigned>(c.today.day()) << "/"
            << static_cast<unsigned>(c.today.month());
    }
    // An empty begin or end counts as having no window: the two cases above give false but report
    // nothing, unlike a malformed date.
    EXPECT_TRUE(log.Errors().empty());
}

TEST(TemporaryARItemUtilsTest, DateThatNamesNoDayIsReportedAndUnavailable) {
    engine::Engine engine;
    test_support::ConsoleLog log(engine);
    for (const char* bad :
         {"29/02", "31/04", "1/12", "01-12", "aa/12", "01/13", "00/05", " 1/12", "01/12/2026"}) {
        // 2026 is not a leap year, so 29/02 names no day. Read leniently as 1 March, it would put
        // 15 March inside the window and fail this check.
        EXPECT_FALSE(TemporaryARItemUtils::IsDateInRange(bad, "31/12", 2026y / March / 15d)) << bad;
    }
    // The count catches what the result cannot: 1/12 read as 1 December would also give false on
    // 15 March, and just the missing error would show it.
    EXPECT_EQ(log.Errors().size(), 9u);
    EXPECT_NE(log.Errors().front().find("29/02"), std::string::npos);
}

TEST(TemporaryARItemUtilsTest, TheWallClocksDateOpensAndClosesTheWindowAtMidnight) {
    using LocalTime = engine::WallClock::LocalTime;
    engine::Engine engine;
    engine::WallClock& clock = engine.GetWallClock();
    const Havlora::ARMasks december({.maskID = "snow", .dateBegin = "01/12", .dateEnd = "31/12"});

    // The tick of 1.0 adds the one second left, so the clock then reads 1 December 00:00:00.
    clock.StartAt(LocalTime{local_days{2026y / November / 30} + 23h + 59min + 59s});
    EXPECT_FALSE(TemporaryARItemUtils::IsTemporaryARItemAvailable(december, clock));
    engine.Tick(1.0f);
    EXPECT_TRUE(TemporaryARItemUtils::IsTemporaryARItemAvailable(december, clock));

    clock.StartAt(LocalTime{local_days{2026y / December / 31} + 23h + 59min + 59s});
    EXPECT_TRUE(TemporaryARItemUtils::IsCurrentDateInRange("01/12", "31/12", clock));
    engine.Tick(1.0f);
    EXPECT_FALSE(TemporaryARItemUtils::IsCurrentDateInRange("01/12", "31/12", clock));
}

TEST(TemporaryARItemUtilsTest, ItemWithoutWindowIsNeverAvailable) {
    const Havlora::ARMasks mask({.maskID = "crown"});
    EXPECT_FALSE(TemporaryARItemUtils::IsTemporaryARItemAvailable(mask));
    // A window from 01/01 to 31/12 holds on any day, so the result does not depend on when the
    // test runs.
    const Havlora::ARMasks allYear({.maskID = "hat", .dateBegin = "01/01", .dateEnd = "31/12"});
    EXPECT_TRUE(TemporaryARItemUtils::IsTemporaryARItemAvailable(allYear));
}

} // namespace
