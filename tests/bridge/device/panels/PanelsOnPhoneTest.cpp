/*
 * Runs the device panels together against the simulated phone, in builds that have the phone
 * layer. Toothbrushes scanned by the phone reach the handler, which feeds both the button list and
 * the connection panel. A click on a listed button then connects through the phone, and the
 * phone's brushing messages change the two status lines. Since the phone answers over several
 * frames, each stage is awaited with RunUntil before its texts are read.
 */
#if !TOVIX_DESKTOP_NATIVE

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../PhoneRun.h"
#include "bridge/device/panels/GenerateUlvoButtons.h"
#include "bridge/device/panels/UIUlvoPositionState.h"
#include "bridge/device/panels/UIUlvoVibratorState.h"
#include "bridge/device/panels/UlvoController.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using namespace Havlora;
using platform::SimulatedBrushingStep;

// A test screen of the toothbrush on the simulated phone: the list of found toothbrushes, the
// connection panel and the two status lines.
TEST(DevicePanelsOnPhone, PickingAToothbrushFromTheListConnectsItAndTheStatusLinesFollowIt) {
    device_test::PhoneRun run;
    run.engine.Services().Bind<engine::Screen>(std::make_shared<engine::Screen>(1280, 720));
    run.device->SetToothbrushes({{"Ulvo Red", "C4:00:00:00:00:01"}, {"Ulvo Blue", "C4:00:00:00:00:02"}});
    // The step offers two zone candidates, 14 weighing 80 and 6 weighing 20. The position line
    // must name the heavier one, which shows below as TopIncisorExterior.
    run.device->SetBrushing({SimulatedBrushingStep{3.0, {{14, 80}, {6, 20}}}});
    auto& handler = run.StartHandler();

    auto& list =
        run.engine.CreateObject("Toothbrushes").AddComponent<GenerateUlvoButtons>(ToothbrushButton::Build);
    auto& layout = run.engine.CreateObject("Results").AddComponent<engine::VerticalLayoutGroup>();
    auto& state = run.engine.CreateObject("State").AddComponent<engine::Text>();
    // The controller gets weak handles to the layout and the state text, so it does not keep
    // either alive.
    run.engine.CreateObject("Controller")
        .AddComponent<UlvoController>(
            UlvoController::Setup{layout.WeakFromThis<engine::VerticalLayoutGroup>(),
                                  state.WeakFromThis<engine::Text>(), ToothbrushButton::Build});
    auto& position = run.engine.CreateObject("Position");
    position.AddComponent<engine::Text>();
    position.AddComponent<UIUlvoPositionState>();
    auto& vibrator = run.engine.CreateObject("Vibrator");
    vibrator.AddComponent<engine::Text>();
    vibrator.AddComponent<UIUlvoVibratorState>();

    // Waiting for the scan to end as well as for both finds keeps later scan messages out of the
    // connection steps.
    ASSERT_TRUE(
        run.RunUntil([&] { return handler.AllScannedDevices().size() == 2 && !handler.IsScanning(); }));
    run.engine.Tick(0.1f);
    ASSERT_EQ(list.Elements().size(), 2u);
    // The list and the connection panel each make their own buttons from the same two results.
    EXPECT_EQ(layout.Object().Children().size(), 2u);
    // Buttons stand in the order of the finds, so index 1 is Ulvo Blue. The locked handle keeps
    // the object alive for the steps below.
    auto blue = list.Elements()[1].lock();
    EXPECT_EQ(blue->GetComponentInChildren<engine::Text>()->text, "Ulvo Blue\n( C4:00:00:00:00:02 ) ");

    ASSERT_TRUE(blue->GetComponent<engine::Button>()->Click());
    ASSERT_TRUE(run.RunUntil([&] { return handler.IsUlvoConnected(); }));
    EXPECT_EQ(run.device->Connected()->address, "C4:00:00:00:00:02");
    EXPECT_EQ(state.text, "UlvoConnectionState - Connected");

    // Being connected does not yet mean a zone has arrived, so the test waits until the text
    // leaves its starting value.
    ASSERT_TRUE(
        run.RunUntil([&] { return position.GetComponent<engine::Text>()->text != "Position - None"; }));
    EXPECT_EQ(position.GetComponent<engine::Text>()->text, "Position - TopIncisorExterior");
    EXPECT_EQ(vibrator.GetComponent<engine::Text>()->text, "Vibrator - On");
    ASSERT_TRUE(run.RunUntil([&] { return !run.device->IsBrushing(); }));
    // The phone's own state changes first; the panel is read one frame later.
    run.engine.Tick(0.1f);
    EXPECT_EQ(vibrator.GetComponent<engine::Text>()->text, "Vibrator - Off");

    // Out of reach: the panel shows it and scans again.
    const auto scans = run.CallCount("ConnectToModel");
    run.device->DropConnection();
    ASSERT_TRUE(run.RunUntil([&] { return !handler.IsUlvoConnected(); }));
    EXPECT_EQ(state.text, "UlvoConnectionState - Disconnected");
    // The count was taken just before the drop, so the start-up scan is left out and exactly one
    // new scan must follow.
    EXPECT_EQ(run.CallCount("ConnectToModel"), scans + 1);
}

} // namespace

#endif
