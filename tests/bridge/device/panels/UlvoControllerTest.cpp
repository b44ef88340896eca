/*
 * Tests the connection panel between the device handler and the scene. Finds raised by the rig
 * become buttons under a layout, one for each address, and a click asks the handler to connect.
 * Connection states change the state text and raise the panel's two scene events. While connected
 * the panel ignores scan updates; a disconnection makes it add what it missed, follow the updates
 * again and start a scan. The phone's recorded calls are checked only in builds that have the
 * phone layer.
 */
#include "bridge/device/panels/UlvoController.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "PanelRig.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using namespace Havlora;
using panel_test::PanelRig;
using State = BluetoothConnectionState;

struct ConnectionPanel : ::testing::Test, PanelRig {
    // The members are initialised before this body runs, so the panel exists when its events are
    // joined. The heard list keeps the order in which they come.
    ConnectionPanel() {
        panel.UIEventOnTBConnection.Add([this] { heard.push_back("connection"); });
        panel.UIEventOnTBDisconnection.Add([this] { heard.push_back("disconnection"); });
    }

    // The labels of the buttons under the layout, in child order.
    std::vector<std::string> Labels() const {
        std::vector<std::string> labels;
        for (const auto& child : layout.Object().Children()) {
            // Every child of the layout must hold a text, as the template's buttons do.
            labels.push_back(child->GetComponentInChildren<engine::Text>()->text);
        }
        return labels;
    }

    engine::SceneObject& ButtonFor(const std::string& mac) const {
        // An address without a button throws from at(); a button already destroyed would be
        // dereferenced as null.
        return *panel.ButtonsByMacAdress().at(mac).lock();
    }

    // The layout and the state text must be declared before the panel, whose setup takes weak
    // handles from both.
    engine::VerticalLayoutGroup& layout =
        engine.CreateObject("ScanResults").AddComponent<engine::VerticalLayoutGroup>();
    engine::Text& stateText = engine.CreateObject("State").AddComponent<engine::Text>();
    UlvoController& panel = engine.CreateObject("Controller")
                                .AddComponent<UlvoController>(UlvoController::Setup{
                                    layout.WeakFromThis<engine::VerticalLayoutGroup>(),
                                    stateText.WeakFromThis<engine::Text>(), ToothbrushButton::Build});
    std::vector<std::string> heard;
};

TEST_F(ConnectionPanel, MakesOneButtonPerAddressAndAClickConnectsThatToothbrush) {
    // The text is set when the panel is made, before the first frame.
    EXPECT_EQ(stateText.text, "UlvoConnectionState - Disconnected");
    engine.Tick(0.1f);
    Found("Ulvo Red", "C4:01");
    // Four finds with two addresses give two buttons. The repeats neither add a button nor change
    // the order.
    Found("Ulvo Red", "C4:01");
    Found("Ulvo Blue", "C4:02");
    Found("Ulvo Red", "C4:01");
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Ulvo Red (C4:01)", "Ulvo Blue (C4:02)"}));
    EXPECT_EQ(panel.ButtonsByMacAdress().size(), 2u);

    ASSERT_TRUE(ButtonFor("C4:02").GetComponent<engine::Button>()->Click());
    EXPECT_EQ(handler->CurrentConnection().Result, (ToothbrushResult{"Ulvo Blue", "C4:02"}));
#if !TOVIX_DESKTOP_NATIVE
    EXPECT_EQ(PhoneCalls("ConnectToothbrush"), std::vector<std::string>{"ConnectToothbrush Ulvo Blue C4:02"});
#endif
}

TEST_F(ConnectionPanel, StandsStillWhileConnectedAndCatchesUpAndScansAfterADisconnection) {
    engine.Tick(0.1f); // the handler's first frame: its own start-up scan
    Found("Ulvo Red", "C4:01");
    // An intermediate state raises neither of the two scene events.
    State(State::ESTABLISHING);
    EXPECT_TRUE(heard.empty());
    State(State::ACTIVE);
    EXPECT_EQ(stateText.text, "UlvoConnectionState - Connected");
    EXPECT_EQ(heard, std::vector<std::string>{"connection"});

    // The handler stores this find although the connected panel shows nothing for it, which is
    // what lets the panel catch up after the disconnection.
    Found("Ulvo Blue", "C4:02");
    EXPECT_EQ(Labels(), std::vector<std::string>{"Ulvo Red (C4:01)"});
    // Counted after the start-up scan, so the disconnection must add exactly one. Desktop builds
    // record no calls and the count stays 0.
    const auto scansBefore = PhoneCalls("ConnectToModel").size();

    // One message has to do everything checked below: change the text, raise the event, add the
    // missed button and scan.
    State(State::TERMINATED);
    EXPECT_EQ(stateText.text, "UlvoConnectionState - Disconnected");
    EXPECT_EQ(heard, (std::vector<std::string>{"connection", "disconnection"}));
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Ulvo Red (C4:01)", "Ulvo Blue (C4:02)"}));
#if !TOVIX_DESKTOP_NATIVE
    EXPECT_EQ(PhoneCalls("ConnectToModel").size(), scansBefore + 1);
#else
    EXPECT_EQ(scansBefore, 0u);
#endif

    // Following the scans again, and only once however often the disconnection comes.
    State(State::TERMINATED);
    Found("Ulvo Green", "C4:03");
    EXPECT_EQ(Labels().back(), "Ulvo Green (C4:03)");
    EXPECT_EQ(Labels().size(), 3u);
}

TEST_F(ConnectionPanel, WithoutALayoutItLogsEveryResultItCannotShow) {
    engine.Destroy(layout.Object());
    // The tick completes the destruction, after which the panel's weak handle to the layout is
    // empty.
    engine.Tick(0.1f);
    Found("Ulvo Red", "C4:01");
    Found("Ulvo Blue", "C4:02");
    const std::string error =
        "UlvoController: cannot display the scan results without a valid VerticalLayoutGroup";
    // The second update tries the first result again: it still has no button.
    EXPECT_EQ(console.Errors(), (std::vector<std::string>{error, error, error}));
    // A result that could not be shown is not recorded, so every later update tries it again: one
    // error for the first find and two for the second make three.
    EXPECT_TRUE(panel.ButtonsByMacAdress().empty());
}

TEST_F(ConnectionPanel, HearsNothingWhileDisabledOrSwitchedOffByTheScene) {
    panel.SetEnabled(false);
    Found("Ulvo Red", "C4:01");
    // The handler still hears this state; only the panel's text and events stand still.
    State(State::ACTIVE);
    EXPECT_EQ(stateText.text, "UlvoConnectionState - Disconnected");
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(Labels().empty());

    // A scene that hides the panel once the toothbrush is gone: the panel stays deaf.
    panel.SetEnabled(true);
    // This listener disables the panel from inside its own disconnection event. Whatever the panel
    // does after raising the event must respect that and not join the scan updates again.
    panel.UIEventOnTBDisconnection.Add([this] { panel.SetEnabled(false); });
    State(State::TERMINATED);
    EXPECT_EQ(heard, std::vector<std::string>{"disconnection"});
    // Neither this find nor Ulvo Red, which the handler has known since the start, gets a button.
    Found("Ulvo Blue", "C4:02");
    EXPECT_TRUE(Labels().empty());
}

TEST_F(ConnectionPanel, DisconnectsAndStopsTheToothbrushThroughTheHandler) {
    engine.Tick(0.1f);
    // The connection is launched on the handler directly, so no find or button is needed first.
    handler->LaunchConnection({"Ulvo Red", "C4:01"});
    panel.StopToothbrushVibrator();
    panel.DisconnectToothbrush();
    // Disconnecting puts the handler's connection info back to a fresh one, so the launched
    // toothbrush is forgotten.
    EXPECT_EQ(handler->CurrentConnection(), UlvoToothbrushInfoSaver::UlvoToothbrushInfo::New());
#if !TOVIX_DESKTOP_NATIVE
    EXPECT_EQ(PhoneCalls("StopToothbrush").size(), 1u);
    EXPECT_EQ(PhoneCalls("DisconnectTB").size(), 1u);
#endif
}

TEST(ConnectionPanelSetup, RefusesAMissingTemplate) {
    engine::Engine engine;
    // A default setup carries no template, and the constructor refuses it at once instead of
    // failing at the first find.
    EXPECT_THROW(engine.CreateObject("Controller").AddComponent<UlvoController>(UlvoController::Setup{}),
                 std::invalid_argument);
}

} // namespace
