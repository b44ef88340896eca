#include "bridge/device/UlvoBrushing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bridge/device/UlvoDeviceHandler.h"
#include "engine/Engine.h"

#if !TOVIX_DESKTOP_NATIVE
#include "PhoneRun.h"
#endif

namespace {

using namespace Havlora;
using Zone = UlvoToothbrushZone;
using Passes = std::vector<HVBrushingPass>;

Passes PassesOf(const BrushingBuilder& builder, Zone zone) {
    for (const HVBrushingZone& z : builder.Data().brushingZones) {
        if (z.MouthZone == zone) {
            return z.BrushingPasses;
        }
    }
    ADD_FAILURE() << "no zone " << ToString(zone);
    return {};
}

// The demo on its own; the device handler's events are raised as the handler would.
struct Demo : ::testing::Test {
    Demo() {
        engine.onReport.Add([this](engine::Severity severity, const std::string& text) {
            if (severity == engine::Severity::Info) {
                logged.push_back(engine.GetTime().frameCount);
                lastLine = text;
            }
        });
    }

    static void Zone_(Zone zone) { UlvoDeviceHandler::OnUlvoDetectedZone.Raise(zone); }

    engine::Engine engine;
    UlvoBrushing& demo = engine.CreateObject("Demo").AddComponent<UlvoBrushing>();
    std::vector<std::int64_t> logged; // frames at which the record was written to the log
    std::string lastLine;
};

TEST_F(Demo, TheObjectiveWalksThroughTheSixteenZonesSevenAndAHalfSecondsEach) {
    EXPECT_EQ(demo.CurrentObjective, Zone::BottomIncisorExterior);
    engine.Tick(0.1f); // the demo starts at t = 0.1
    EXPECT_EQ(demo.CurrentObjective, Zone::BottomMolarLeftOcclusal);
    ASSERT_TRUE(demo.Brushing.has_value());
    EXPECT_EQ(demo.Brushing->BrushingDurationGoal(), 120);
    EXPECT_EQ(demo.Brushing->Data().brushingZones.size(), 16u);

    std::vector<int> seen = {0};
    for (int frame = 2; frame <= 1300; ++frame) {
        engine.Tick(0.1f);
        int objective = static_cast<int>(demo.CurrentObjective);
        if (objective != seen.back()) {
            // Each change comes 7.5 s after the one before.
            EXPECT_EQ(frame, 1 + 75 * static_cast<int>(seen.size())) << "zone " << objective;
            seen.push_back(objective);
        }
    }
    std::vector<int> all(16);
    for (int i = 0; i < 16; ++i) {
        all[static_cast<std::size_t>(i)] = i;
    }
    EXPECT_EQ(seen, all);
    EXPECT_EQ(demo.CurrentObjective, Zone::TopIncisorInterior);
}

TEST_F(Demo, EachFilteredZoneClosesAPassOfThePreviousOneAndAStoppedMotorFreezesTime) {
    UlvoDeviceHandler::OnUlvoStartRunning.Raise();
    EXPECT_TRUE(demo.IsBrushing);
    engine.Run(10, 0.1f);
    Zone_(Zone::BottomMolarLeftOcclusal); // the first one only becomes the position
    engine.Run(10, 0.1f);
    Zone_(Zone::BottomMolarLeftOcclusal); // the same zone again still closes a pass
    engine.Run(10, 0.1f);
    Zone_(Zone::BottomMolarRightInterior);
    engine.Run(10, 0.1f);
    Zone_(Zone::BottomMolarRightInterior); // not the objective: false
    UlvoDeviceHandler::OnUlvoStopRunning.Raise();
    EXPECT_FALSE(demo.IsBrushing);
    engine.Run(10, 0.1f);
    Zone_(Zone::BottomMolarRightInterior);
    Zone_(Zone::BottomMolarRightInterior);

    EXPECT_EQ(PassesOf(*demo.Brushing, Zone::BottomMolarLeftOcclusal),
              (Passes{{Zone::BottomMolarLeftOcclusal, 0, 20}, {Zone::BottomMolarLeftOcclusal, 20, 10}}));
    EXPECT_EQ(PassesOf(*demo.Brushing, Zone::BottomMolarRightInterior),
              (Passes{{Zone::BottomMolarRightInterior, 30, 10},
                      {Zone::BottomMolarRightInterior, 40, 0},
                      {Zone::BottomMolarRightInterior, 40, 0}}));

    demo.Pause();
    EXPECT_TRUE(demo.IsBrushing);
    demo.Pause();
    EXPECT_FALSE(demo.IsBrushing);
}

TEST_F(Demo, TheRecordGoesToTheLogEveryFrameOfTheGoalsSecondAndNeverWithoutTheMotor) {
    engine.Run(1300, 0.1f);
    EXPECT_TRUE(logged.empty());

    UlvoDeviceHandler::OnUlvoStartRunning.Raise();
    auto start = engine.GetTime().frameCount;
    engine.Run(1220, 0.1f);
    ASSERT_FALSE(logged.empty());
    // From 120.0 s to just before 121 s of brushing: ten frames of 0.1 s.
    EXPECT_NEAR(static_cast<double>(logged.front() - start), 1200, 1);
    EXPECT_NEAR(static_cast<double>(logged.size()), 10, 1);
    EXPECT_EQ(logged.back() - logged.front() + 1, static_cast<std::int64_t>(logged.size()));
    EXPECT_EQ(lastLine, demo.Brushing->ToString());
    EXPECT_EQ(lastLine.rfind("{\"brushingZones\":[", 0), 0u);
}

TEST_F(Demo, LeavesTheHandlersEventsWhenDisabled) {
    demo.SetEnabled(false);
    UlvoDeviceHandler::OnUlvoStartRunning.Raise();
    Zone_(Zone::TopIncisorExterior);
    EXPECT_FALSE(demo.IsBrushing);
    EXPECT_EQ(demo.CurrentPosition, Zone::None);
}

#if !TOVIX_DESKTOP_NATIVE

TEST(DemoOnPhone, RunsItsSixteenZonesOverTwoMinutesOfFrames) {
    device_test::PhoneRun run;
    run.device->SetToothbrushes({{"Ulvo Red", "C4:00:00:00:00:01"}});
    // The child follows the objective: each zone for 7.5 s, with the zone before as a faint
    // candidate (the filter only leaves a zone that is still among the candidates), and the
    // last zone a little longer so the motor still runs at two minutes.
    std::vector<platform::SimulatedBrushingStep> steps;
    for (int zone = 0; zone < 16; ++zone) {
        steps.push_back({zone == 15 ? 10.0 : 7.5, {{zone, 300}, {(zone + 15) % 16, 2}}});
    }
    run.device->SetBrushing(steps);
    auto& handler = run.StartHandler();
    handler.LaunchConnection({"Ulvo Red", "C4:00:00:00:00:01"});
    ASSERT_TRUE(run.RunUntil([&] { return handler.IsUlvoConnected(); }));

    // The demo is placed as the brushing starts.
    auto& demo = run.engine.CreateObject("Demo").AddComponent<UlvoBrushing>();
    std::vector<std::string> records;
    run.engine.onReport.Add([&](engine::Severity severity, const std::string& text) {
        if (severity == engine::Severity::Info) {
            records.push_back(text);
        }
    });
    run.engine.Run(1250, 0.1f);

    ASSERT_FALSE(records.empty());
    ASSERT_TRUE(demo.Brushing.has_value());
    EXPECT_GE(demo.Brushing->BrushingDuration(), 120);
    for (const HVBrushingZone& zone : demo.Brushing->Data().brushingZones) {
        EXPECT_FALSE(zone.BrushingPasses.empty()) << zone.ZoneKey;
    }
    // Nearly every second on the objective: only the zone changes are late by a few frames.
    EXPECT_GE(demo.Brushing->Quality(), 90);
    // One switch line per change of zone; zones 5 to 6 and 13 to 14 are confused pairs, level 100.
    auto switches = run.console.Infos();
    ASSERT_EQ(switches.size(), 15u);
    EXPECT_EQ(switches[0], "Switch BottomMolarLeftOcclusal to BottomMolarLeftExterior with level 1");
    EXPECT_EQ(switches[5], "Switch BottomMolarRightInterior to BottomIncisorExterior with level 100");
}

#endif

} // namespace
