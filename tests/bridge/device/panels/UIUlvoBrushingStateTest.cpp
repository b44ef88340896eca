/*
 * Tests the panel that turns raw zone lists into brushing passes. The panel makes its record on
 * its first frame, so each test that reads passes ticks once before sending zones. Power messages
 * or Pause decide whether its timers run; every list then closes a pass whose length is the time
 * counted since the last one, and the text shows it in seconds. Time moves only through the
 * engine's ticks, which makes the expected lengths exact.
 */
#include "bridge/device/panels/UIUlvoBrushingState.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "PanelRig.h"

namespace {

using namespace Havlora;
using device_test::Candidate;
using panel_test::MakePanel;
using panel_test::PanelRig;
using panel_test::TextOf;
using Zone = UlvoToothbrushZone;
using Passes = std::vector<HVBrushingPass>;

struct BrushingPanel : ::testing::Test, PanelRig {
    BrushingPanel() {
        // Only information lines are kept, each with its frame number, so a test can tell on which
        // frames the record was written.
        engine.onReport.Add([this](engine::Severity severity, const std::string& text) {
            if (severity == engine::Severity::Info) {
                logged.push_back(engine.GetTime().frameCount);
                lastLine = text;
            }
        });
    }

    // Needs a first frame, since the record is empty before it. Returns a copy, or an empty list
    // when the mode has no such zone.
    Passes PassesOf(Zone zone) const {
        for (const HVBrushingZone& z : panel.Brushing->Data().brushingZones) {
            if (z.MouthZone == zone) {
                return z.BrushingPasses;
            }
        }
        return {};
    }

    // The rig is the base and is built first, so its engine and handler already exist when the
    // panel is made.
    UIUlvoBrushingState& panel = MakePanel<UIUlvoBrushingState>(engine, "Brushing", BrushingMode::Mode16Zone);
    std::vector<std::int64_t> logged;
    std::string lastLine;
};

TEST_F(BrushingPanel, EachRawListClosesAGoodPassOfItsHeaviestZoneAndShowsItsLength) {
    Zones({Candidate(Zone::TopIncisorExterior, 50)}); // no record before the first frame
    EXPECT_EQ(TextOf(panel), "");
    engine.Tick(0.25f);
    ASSERT_TRUE(panel.Brushing.has_value());
    EXPECT_EQ(panel.Brushing->BrushingDurationGoal(), 120);
    EXPECT_EQ(panel.Brushing->Data().brushingZones.size(), 16u);

    Power(true);
    EXPECT_TRUE(panel.IsBrushing);
    // Ten frames of 0.25 s make the 2.5 s of the first pass. The zone weighing 70 gets it, not the
    // one listed first with 20.
    engine.Run(10, 0.25f);
    Zones({Candidate(Zone::TopMolarLeftExterior, 20), Candidate(Zone::BottomIncisorInterior, 70)});
    EXPECT_EQ(TextOf(panel), "BrushingPass - 2.5 seconds");
    // No frame passes between the two lists, so this pass is closed with a length of zero.
    Zones({Candidate(Zone::BottomIncisorInterior, 10)});
    EXPECT_EQ(TextOf(panel), "BrushingPass - 0 seconds");
    // An empty list while a zone is current reaches the panel, which leaves it alone.
    Zones({});
    EXPECT_EQ(TextOf(panel), "BrushingPass - 0 seconds");
    // The record counts in tenths of a second: 2.5 s is stored as 25. The second pass starts at
    // 25, where the first one ended, and lasts 0.
    EXPECT_EQ(PassesOf(Zone::BottomIncisorInterior),
              (Passes{{Zone::BottomIncisorInterior, 0, 25}, {Zone::BottomIncisorInterior, 25, 0}}));

    // The timers stand still without the motor, and Pause toggles them by hand.
    Power(false);
    engine.Run(4, 0.25f);
    panel.Pause();
    EXPECT_TRUE(panel.IsBrushing);
    engine.Run(1, 0.25f);
    panel.Pause();
    EXPECT_FALSE(panel.IsBrushing);
    engine.Run(4, 0.25f);
    // Of the nine frames since the motor stopped, only the one between the two Pause calls counts,
    // which gives 1 x 0.25 s.
    Zones({Candidate(Zone::BottomIncisorInterior, 10)});
    EXPECT_EQ(TextOf(panel), "BrushingPass - 0.25 seconds");
}

TEST_F(BrushingPanel, AZoneTheModeLacksGivesAPassOfNothing) {
    auto& five = MakePanel<UIUlvoBrushingState>(engine, "Five", BrushingMode::Mode5Zone);
    engine.Tick(0.25f);
    Power(true);
    engine.Run(4, 0.25f);
    // Both panels hear the same list after 4 x 0.25 = 1 s of brushing. The one with sixteen zones
    // records it; the one with five has no such zone and shows 0.
    Zones({Candidate(Zone::BottomIncisorInterior, 10)});
    EXPECT_EQ(TextOf(five), "BrushingPass - 0 seconds");
    EXPECT_EQ(TextOf(panel), "BrushingPass - 1 seconds");
}

TEST_F(BrushingPanel, WritesTheRecordToTheLogEveryFrameOfTheGoalsSecond) {
    engine.Tick(0.5f);
    Power(true);
    // Taken after the first frame and the power message, so that frame start + n stands at n x 0.5
    // s of brushing.
    const auto start = engine.GetTime().frameCount;
    // The run reaches 125 s, beyond the goal of 120 s, so a line written too late would be caught:
    // frame 242 already stands at 121 s.
    engine.Run(250, 0.5f);
    // Whole seconds since start are 120 at 120.0 s and 120.5 s.
    EXPECT_EQ(logged, (std::vector<std::int64_t>{start + 240, start + 241}));
    EXPECT_EQ(lastLine, panel.Brushing->ToString());
}

TEST_F(BrushingPanel, HearsNothingWhileDisabled) {
    // The frame makes the record first, so the silence below comes from being disabled and not
    // from a missing record.
    engine.Tick(0.25f);
    panel.SetEnabled(false);
    Power(true);
    Zones({Candidate(Zone::TopIncisorExterior, 50)});
    EXPECT_FALSE(panel.IsBrushing);
    EXPECT_EQ(TextOf(panel), "");
}

TEST(BrushingPanelSetup, RefusesAModeOutsideTheFour) {
    engine::Engine engine;
    // A cast can carry a number that no mode has, so the constructor has to check it.
    EXPECT_THROW(
        engine.CreateObject("Brushing").AddComponent<UIUlvoBrushingState>(static_cast<BrushingMode>(7)),
        std::invalid_argument);
}

} // namespace
