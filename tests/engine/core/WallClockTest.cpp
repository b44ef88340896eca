#include "engine/core/WallClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/Engine.h"

namespace {

using namespace std::chrono;
using LocalTime = engine::WallClock::LocalTime;

// Central Europe with its daylight-saving rules, written out so no zone database is needed.
constexpr const char* kParis = "CET-1CEST,M3.5.0,M10.5.0/3";

// Runs in a given time zone and puts the process's zone back afterwards.
class ZoneScope {
public:
    explicit ZoneScope(const char* tz) {
        if (const char* current = std::getenv("TZ")) {
            saved_ = current;
        }
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    ZoneScope(const ZoneScope&) = delete;
    ZoneScope& operator=(const ZoneScope&) = delete;
    ~ZoneScope() {
        if (saved_) {
            ::setenv("TZ", saved_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

private:
    std::optional<std::string> saved_;
};

TEST(WallClockTest, ByDefaultReadsTheSystemClockWhateverTheFrames) {
    engine::Engine engine;
    const engine::WallClock& clock = engine.GetWallClock();
    EXPECT_FALSE(clock.IsStarted());
    engine.Run(10, 3600.0f); // ten hours of frames move no system clock
    const auto system = [] { return floor<engine::WallClock::Duration>(system_clock::now()); };
    const auto before = system();
    const auto now = clock.UtcNow();
    const auto after = system();
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
    const auto local = clock.Now();
    EXPECT_LE(engine::WallClock::ToLocal(before), local);
    EXPECT_LE(local, engine::WallClock::ToLocal(system()));
}

TEST(WallClockTest, StartedItReadsItsStartThenRunsWithTheUnscaledFrameTime) {
    engine::Engine engine;
    engine.Run(7, 0.3f); // frames before the start do not count
    engine::WallClock& clock = engine.GetWallClock();
    const LocalTime start{local_days{2025y / June / 30} + 8h};
    clock.StartAt(start);
    EXPECT_TRUE(clock.IsStarted());
    EXPECT_EQ(clock.Now(), start);
    EXPECT_EQ(clock.Today(), 2025y / June / 30);

    engine.Run(10, 0.5f);
    EXPECT_EQ(clock.Now(), start + 5s);
    // Float steps of 1/60 s add up to a second exactly.
    engine.Run(60, 1.0f / 60);
    EXPECT_EQ(clock.Now(), start + 6s);

    // A paused or slowed game's clock keeps the real pace.
    engine.SetTimeScale(0);
    engine.Run(4, 0.5f);
    engine.SetTimeScale(0.25f);
    engine.Run(4, 0.5f);
    EXPECT_EQ(clock.Now(), start + 10s);

    // Across midnight the date turns.
    engine.Tick(16.0f * 3600);
    EXPECT_EQ(clock.Today(), 2025y / July / 1);
    EXPECT_EQ(clock.Now(), LocalTime{local_days{2025y / July / 1} + 10s});

    // Started again, it reads the new start.
    clock.StartAt(LocalTime{local_days{2024y / February / 29} + 23h + 59min + 59s});
    engine.Tick(1.0f);
    EXPECT_EQ(clock.Today(), 2024y / March / 1);
}

TEST(WallClockTest, LocalTimeFollowsTheZoneAndItsDaylightSavingChanges) {
    const ZoneScope paris(kParis);
    engine::Engine engine;
    engine::WallClock& clock = engine.GetWallClock();
    clock.StartAt(LocalTime{local_days{2025y / June / 30} + 8h});
    EXPECT_EQ(clock.UtcNow(), sys_days{2025y / June / 30} + 6h);

    // Spring forward: one minute after 01:59:30 in winter time it is 03:00:30 in summer time.
    clock.StartAt(LocalTime{local_days{2024y / March / 31} + 1h + 59min + 30s});
    EXPECT_EQ(clock.UtcNow(), sys_days{2024y / March / 31} + 59min + 30s);
    engine.Tick(60.0f);
    EXPECT_EQ(clock.Now(), LocalTime{local_days{2024y / March / 31} + 3h + 30s});

    // The first and last days a date can be written with four digits.
    for (const LocalTime far : {LocalTime{local_days{0y / January / 1}},
                                LocalTime{local_days{9999y / December / 31} + 23h + 59min}}) {
        clock.StartAt(far);
        EXPECT_EQ(clock.Now(), far);
    }

    EXPECT_EQ(engine::WallClock::ToLocal(sys_days{2024y / January / 15} + 10h + 250ms),
              LocalTime{local_days{2024y / January / 15} + 11h + 250ms});
    EXPECT_EQ(engine::WallClock::ToUtc(LocalTime{local_days{2024y / January / 15} + 11h + 250ms}),
              sys_days{2024y / January / 15} + 10h + 250ms);
}

} // namespace
