/*
 * Checks how a brushing's local time is stored as ticks, turned into seconds since the 2001
 * reference, stamped from the engine's wall clock and written to JSON. A tick is 100 ns, counted
 * from 1 January of year 1. Timestamps carry local time without a zone, so the offset to UTC is
 * either passed in or taken from the process's TZ, which the zone tests set and their fixture
 * restores.
 */
#include "bridge/brushing/Brushing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "bridge/brushing/BrushingBuilder.h"
#include "engine/Engine.h"

namespace {

using namespace Havlora;
using namespace std::chrono;

// Runs a test in a given time zone and puts the process's zone back afterwards.
class BrushingTimeZoneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // getenv returns a pointer into the environment that a later setenv may invalidate, so the
        // value is copied.
        if (const char* tz = std::getenv("TZ")) {
            saved_ = tz;
        }
    }
    void TearDown() override {
        if (saved_) {
            ::setenv("TZ", saved_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }
    static void UseZone(const char* tz) {
        ::setenv("TZ", tz, 1);
        ::tzset();
    }

private:
    // Empty means TZ was not set at all, which TearDown restores by unsetting it instead of
    // writing an empty string.
    std::optional<std::string> saved_;
};

// Central Europe with its daylight-saving rules, written out so no zone database is needed.
constexpr const char* kParis = "CET-1CEST,M3.5.0,M10.5.0/3";

const DateTime kReference{local_days{2001y / 1 / 1}};

std::int64_t SecondsSinceReference(sys_seconds utc) {
    return (utc - sys_days{2001y / 1 / 1}).count();
}

TEST(BrushingTest, TicksCountFromYearOne) {
    EXPECT_EQ(ToTicks(kReference), 631'139'040'000'000'000);
    EXPECT_EQ(ToTicks(DateTime{local_days{1y / 1 / 1}}), 0);
    const DateTime moment{local_days{2024y / 7 / 1} + 12h + 30min + 250ms};
    EXPECT_EQ(FromTicks(ToTicks(moment)), moment);
}

TEST(BrushingTest, TimeSinceReferenceTakesTheGivenOffsetAndTruncatesTowardZero) {
    Brushing brushing;
    brushing.Timestamp = ToTicks(kReference + 1h);
    EXPECT_EQ(brushing.TimeSinceReference(kReference, [](DateTime) { return seconds{3600}; }), 0);

    brushing.Timestamp = ToTicks(kReference) - 15'000'000; // 1.5 s before
    // -1.5 s becomes -1; rounding down would give -2.
    EXPECT_EQ(brushing.TimeSinceReference(kReference, [](DateTime) { return seconds{0}; }), -1);
}

TEST_F(BrushingTimeZoneTest, OneHourAheadWithoutSummerTimeGivesZero) {
    // POSIX zone strings count hours west of Greenwich, so XST-1 is one hour ahead of UTC and
    // 01:00 local is 00:00 UTC, the reference itself.
    UseZone("XST-1");
    Brushing brushing;
    brushing.Timestamp = ToTicks(kReference + 1h);
    EXPECT_EQ(brushing.TimeSinceReference(kReference), 0);
}

TEST_F(BrushingTimeZoneTest, OffsetIsTheOneInForceAtTheBrushing) {
    UseZone(kParis);
    // Brushed on each side of the spring change, whatever the date is when it is sent.
    Brushing winter;
    winter.Timestamp = ToTicks(DateTime{local_days{2024y / 3 / 30} + 12h});
    EXPECT_EQ(winter.TimeSinceReference(kReference), SecondsSinceReference(sys_days{2024y / 3 / 30} + 11h));

    Brushing summer;
    // 31 March 2024 is the last Sunday of the month, so by noon the clocks have moved: 12:00 less
    // two hours is 10:00 UTC, where the day before gave 11:00.
    summer.Timestamp = ToTicks(DateTime{local_days{2024y / 3 / 31} + 12h});
    EXPECT_EQ(summer.TimeSinceReference(kReference), SecondsSinceReference(sys_days{2024y / 3 / 31} + 10h));

    // Summer time ends at 03:00 on this day, so at 04:00 the offset is back to one hour.
    EXPECT_EQ(LocalUtcOffsetAt(DateTime{local_days{2024y / 10 / 27} + 4h}), seconds{3600});
}

TEST_F(BrushingTimeZoneTest, LocalDateTimeFollowsTheZoneOfTheMoment) {
    UseZone(kParis);
    EXPECT_EQ(ToLocalDateTime(sys_days{2024y / 7 / 1} + 10h), DateTime{local_days{2024y / 7 / 1} + 12h});
    EXPECT_EQ(ToLocalDateTime(sys_days{2024y / 1 / 15} + 10h + 5min),
              DateTime{local_days{2024y / 1 / 15} + 11h + 5min});
}

TEST(BrushingTest, ARecordTakenNowIsStampedWithTheWallClocksLocalTime) {
    engine::Engine engine;
    engine.GetWallClock().StartAt(engine::WallClock::LocalTime{local_days{2025y / 6 / 30} + 8h});
    const BrushingBuilder builder(BrushingMode::Mode12Zone, 120);
    // 3900 frames of 1/30 s make 130 s, hence the expected 08:02:10.
    engine.Run(130 * 30, 1.0f / 30);
    EXPECT_EQ(builder.ToBrushing(LocalNow(engine.GetWallClock())).Timestamp,
              ToTicks(DateTime{local_days{2025y / 6 / 30} + 8h + 2min + 10s}));
}

TEST(BrushingTest, StoredRecordKeepsItsFieldNames) {
    Brushing brushing{130, 638'000'000'000'000'000, 0, 90, 75, 120, R"({"brushingZones":[]})"};
    const std::string text = engine::json::ToJson(brushing);
    const auto document = nlohmann::json::parse(text);
    for (const char* key :
         {"Duration", "Timestamp", "Coins", "Points", "Quality", "GoalDuration", "ProcessedData"}) {
        EXPECT_TRUE(document.contains(key)) << key;
    }
    EXPECT_EQ(engine::json::FromJson<Brushing>(text), brushing);
}

} // namespace
