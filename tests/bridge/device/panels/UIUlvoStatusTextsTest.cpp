// The one-line status panels: the toothbrush's position and its motor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PanelRig.h"
#include "bridge/device/panels/UIUlvoPositionState.h"
#include "bridge/device/panels/UIUlvoVibratorState.h"

namespace {

using namespace Havlora;
using device_test::Candidate;
using panel_test::MakePanel;
using panel_test::PanelRig;
using panel_test::TextOf;
using Zone = UlvoToothbrushZone;

struct StatusTexts : ::testing::Test, PanelRig {};

TEST_F(StatusTexts, PositionShowsTheHeaviestRawCandidateAndIgnoresAnEmptyList) {
    auto& position = MakePanel<UIUlvoPositionState>(engine, "Position");
    EXPECT_EQ(TextOf(position), "Position - None");

    // An empty list while no zone is current: the handler raises nothing.
    Zones({});
    EXPECT_EQ(TextOf(position), "Position - None");

    Zones({Candidate(Zone::BottomIncisorExterior, 30), Candidate(Zone::TopIncisorExterior, 70)});
    EXPECT_EQ(TextOf(position), "Position - TopIncisorExterior");
    // The raw heaviest, not the filtered zone, which stays on the top incisors here.
    Zones({Candidate(Zone::TopIncisorExterior, 30), Candidate(Zone::TopMolarRightExterior, 60)});
    EXPECT_EQ(handler->CurrentZone(), Zone::TopIncisorExterior);
    EXPECT_EQ(TextOf(position), "Position - TopMolarRightExterior");

    // An empty list while a zone is current is raised, and changes nothing.
    Zones({});
    EXPECT_EQ(TextOf(position), "Position - TopMolarRightExterior");

    position.SetEnabled(false);
    Zones({Candidate(Zone::BottomMolarLeftOcclusal, 90)});
    EXPECT_EQ(TextOf(position), "Position - TopMolarRightExterior");
}

TEST_F(StatusTexts, VibratorFollowsTheMotorWhileEnabled) {
    auto& vibrator = MakePanel<UIUlvoVibratorState>(engine, "Vibrator");
    EXPECT_EQ(TextOf(vibrator), "Vibrator - Off");
    Power(true);
    EXPECT_EQ(TextOf(vibrator), "Vibrator - On");
    Power(false);
    EXPECT_EQ(TextOf(vibrator), "Vibrator - Off");

    vibrator.SetEnabled(false);
    Power(true);
    EXPECT_EQ(TextOf(vibrator), "Vibrator - Off");
}

TEST_F(StatusTexts, AnObjectWithoutATextLogsEachLineItCannotWrite) {
    auto& position = engine.CreateObject("Bare").AddComponent<UIUlvoPositionState>();
    Zones({Candidate(Zone::TopIncisorInterior, 10)});
    const std::string error = "Bare is trying to access a null component of type Text";
    EXPECT_EQ(console.Errors(), (std::vector<std::string>{error, error}));

    // Destroyed, it is never called again.
    engine.Destroy(position.Object());
    engine.Tick(0.1f);
    Zones({Candidate(Zone::TopIncisorInterior, 10)});
    EXPECT_EQ(console.Errors().size(), 2u);
}

} // namespace
