/*
 * Runs the device handler on a desktop build, where calls towards the phone have no effect, and
 * checks that its own state still works. Connection requests only change the remembered toothbrush
 * in the engine settings. State changes come from raising the static PluginEventListener events by
 * hand, which the enabled handler turns into its own events, and HandlerEventLog collects those as
 * text lines for comparison.
 */
#if TOVIX_DESKTOP_NATIVE

#include "bridge/device/UlvoDeviceHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DeviceTestSupport.h"
#include "bridge/native/PluginEventListener.h"
#include "core/collections/CollectionErrors.h"
#include "engine/Engine.h"

namespace {

using namespace Havlora;

// Desktop builds have no toothbrush layer: the handler runs on the inert platform calls and
// still follows whatever device messages arrive.
struct DesktopHandler : ::testing::Test {
    // Must stay the first member: the initialisers below use the engine, and members are built in
    // declaration order.
    engine::Engine engine;
    device_test::ConsoleLog console{engine};
    UlvoDeviceHandler& handler = engine.CreateObject("UlvoDeviceHandler").AddComponent<UlvoDeviceHandler>();
    device_test::HandlerEventLog& log =
        engine.CreateObject("Log").AddComponent<device_test::HandlerEventLog>();
};

TEST_F(DesktopHandler, ThePlatformCallsDoNothingAndTheServiceNeverConnects) {
    engine.Run(3, 0.1f); // the first frame's connection and scan need no phone
    EXPECT_FALSE(handler.IsServiceConnected());
    handler.StartScan();
    handler.StopToothbrush();
    handler.RenameToothbrush("Bathroom");
    EXPECT_FALSE(handler.IsScanning());
    EXPECT_THROW(handler.GetCurrentToothbrushModel(), TovixCore::NotImplementedError);

    // The remembered toothbrush is still kept in the settings.
    handler.LaunchConnection({"Ulvo Red", "C4:01"});
    EXPECT_EQ(handler.CurrentConnection().Result.MacAdress, "C4:01");
    EXPECT_FALSE(handler.CurrentConnection().WasConnect);
    handler.DisconnectFromToothbrush();
    EXPECT_EQ(handler.CurrentConnection(), UlvoToothbrushInfoSaver::UlvoToothbrushInfo::New());
    // Forgetting a toothbrush writes blank values over the keys instead of deleting them, so the
    // key is still present.
    EXPECT_TRUE(engine.Settings().HasKey("LastTBConnectionSuccess"));
}

TEST_F(DesktopHandler, FollowsTheDeviceEventsOfTheReceiver) {
    // Stored with the success flag false, so the true WasConnect further down can only come from
    // the ACTIVE message.
    UlvoToothbrushInfoSaver::RegisterUlvoInformation(engine.Settings(), "Ulvo Red", "C4:01", false);
    PluginEventListener::OnUlvoScanStateUpdate.Raise(true);
    EXPECT_TRUE(handler.IsScanning());
    // Found while nothing is connected: the inert layer is asked to connect (and does nothing).
    PluginEventListener::OnUlvoDeviceFound.Raise({"Ulvo Red", "C4:01"});
    PluginEventListener::OnUlvoConnectionState.Raise(
        static_cast<int>(BluetoothConnectionState::ESTABLISHING));
    EXPECT_FALSE(handler.IsUlvoConnected());
    PluginEventListener::OnUlvoConnectionState.Raise(static_cast<int>(BluetoothConnectionState::ACTIVE));
    EXPECT_TRUE(handler.IsUlvoConnected());
    EXPECT_TRUE(handler.CurrentConnection().WasConnect);
    // The filter is still at None, so the heavier candidate, zone 12 with 70 against 30, is taken
    // at once.
    PluginEventListener::OnUlvoToothbrushZoneUpdate.Raise({{12, 70}, {14, 30}});
    PluginEventListener::OnUlvoConnectionState.Raise(static_cast<int>(BluetoothConnectionState::TERMINATED));
    // ESTABLISHING leaves no line here. The connection events are raised before the handler
    // changes its own state, hence "Connected while disconnected".
    EXPECT_EQ(log.Take(), (std::vector<std::string>{
                              "ScanUpdate Ulvo Red|C4:01", "Connected while disconnected", "Raw 12 14",
                              "Zone TopMolarRightExterior", "Disconnected while connected"}));
    EXPECT_EQ(handler.CurrentZone(), UlvoToothbrushZone::None);

    // Disabling detaches the handler from the static events, so the ACTIVE message raised next
    // must pass it by.
    handler.SetEnabled(false);
    PluginEventListener::OnUlvoConnectionState.Raise(static_cast<int>(BluetoothConnectionState::ACTIVE));
    EXPECT_FALSE(handler.IsUlvoConnected());
}

} // namespace

#endif
