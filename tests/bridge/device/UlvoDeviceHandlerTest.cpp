/*
 * Drives the device handler from start-up to disconnection against a simulated phone, and then its
 * Java calls against recorded classes. In the PhoneRun tests, requests go through the Java bridge
 * to a simulated device, whose answers come back as messages in later engine ticks, so the tests
 * wait with RunUntil before they look at state. Results are read from the event log, the three
 * settings keys, the console and the bridge's call record. The JavaLayer tests replace the
 * simulated device with scripted classes to pin down exact calls, argument types, a null device
 * handler and Java exceptions.
 */
#if !TOVIX_DESKTOP_NATIVE

#include "bridge/device/UlvoDeviceHandler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PhoneRun.h"
#include "core/collections/CollectionErrors.h"
#include "engine/settings/SqliteSettingsStore.h"
#include "platform/java/RecordingJavaClass.h"

namespace {

using namespace Havlora;
using device_test::PhoneRun;
using platform::SimulatedBrushingStep;
using platform::SimulatedToothbrush;

// The order matters: the first test picks the entry at index 1, Ulvo Blue, from the scan results.
const std::vector<SimulatedToothbrush> kTwoToothbrushes = {{"Ulvo Red", "C4:00:00:00:00:01"},
                                                           {"Ulvo Blue", "C4:00:00:00:00:02"}};

// Gives a test its own settings database on disk, so that two runs inside one test can share what
// was saved. The file is removed on construction, in case an earlier run left one behind, and
// again on destruction.
struct SettingsFile {
    // Needs a running test, because current_test_info() is null outside one and the test's name is
    // part of the path.
    SettingsFile()
        : path(std::filesystem::temp_directory_path() /
               ("ulvo-handler-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db")) {
        Remove();
    }
    ~SettingsFile() { Remove(); }
    void Remove() const {
        // SQLite may keep "-wal" and "-shm" files beside the database; a leftover one must not
        // meet a new database of the same name. Removing a file that does not exist is not an
        // error.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::remove(path.string() + suffix);
        }
    }
    // Opens a separate store on the same path at each call and hands its ownership to the caller.
    std::unique_ptr<engine::SettingsStore> Open() const {
        return std::make_unique<engine::SqliteSettingsStore>(path);
    }

    std::filesystem::path path;
};

// Each block is one start of the app. The first run and its store are destroyed at the end of
// their block, before the second run opens the same file, so the second knows only what reached
// the disk.
TEST(UlvoDeviceHandlerOnPhone, FirstStartScansConnectsTheChosenOneAndASecondStartReconnectsItUnasked) {
    SettingsFile file;
    {
        PhoneRun run(file.Open());
        run.device->SetToothbrushes(kTwoToothbrushes);
        auto& handler = run.StartHandler();
        EXPECT_EQ(run.Keys(), "- - -");

        // The first frame fetches the phone's device handler and asks for a scan; no answer
        // comes inside the call.
        run.engine.Tick(0.1f);
        EXPECT_EQ(
            run.phone.Bridge()
                .CallsTo(AndroidUlvoDeviceHandler::AndroidApiProviderClassname.data(), "getUlvoDeviceHandler")
                .size(),
            1u);
        // A scan request travels to the phone as a call of ConnectToModel; connecting to a
        // toothbrush is the separate ConnectToothbrush.
        auto scans =
            run.phone.Bridge().CallsTo(platform::SimulatedDeviceHandler::className, "ConnectToModel");
        ASSERT_EQ(scans.size(), 1u);
        EXPECT_EQ(scans[0].arguments, std::vector<std::string>{"2"});
        EXPECT_FALSE(handler.IsScanning());
        EXPECT_EQ(run.phone.Bridge().OpenClassHandles(), 0u);

        // Both waits are needed. IsScanning() is still false just after the request, so waiting
        // only for the end would succeed before the scan had begun.
        ASSERT_TRUE(run.RunUntil([&] { return handler.IsScanning(); }));
        ASSERT_TRUE(run.RunUntil([&] { return !handler.IsScanning(); }));
        // Each update carries the whole list found so far, not just the new toothbrush: one entry,
        // then two.
        EXPECT_EQ(run.log->Take(), (std::vector<std::string>{"ScanUpdate Ulvo Red|C4:00:00:00:00:01",
                                                             "ScanUpdate Ulvo Red|C4:00:00:00:00:01 Ulvo "
                                                             "Blue|C4:00:00:00:00:02"}));
        ASSERT_EQ(handler.AllScannedDevices().size(), 2u);
        // Nothing remembered, so nothing connects by itself.
        EXPECT_EQ(run.CallCount("ConnectToothbrush"), 0u);
        EXPECT_EQ(run.Keys(), "- - -");

        handler.LaunchConnection(handler.AllScannedDevices()[1]);
        // The name and address are stored as soon as the connection is asked for, with the flag at
        // 0; it turns to 1 when the phone reports the connection.
        EXPECT_EQ(run.Keys(), "\"Ulvo Blue\" \"C4:00:00:00:00:02\" 0");
        EXPECT_FALSE(handler.IsUlvoConnected());
        ASSERT_TRUE(run.RunUntil([&] { return handler.IsUlvoConnected(); }));
        EXPECT_EQ(run.log->Take(), std::vector<std::string>{"Connected while disconnected"});
        EXPECT_EQ(run.Keys(), "\"Ulvo Blue\" \"C4:00:00:00:00:02\" 1");
        EXPECT_EQ(run.device->Connected()->address, "C4:00:00:00:00:02");
        EXPECT_EQ(handler.CurrentConnection().Result.Name, "Ulvo Blue");
    }
    {
        PhoneRun run(file.Open());
        run.device->SetToothbrushes(kTwoToothbrushes);
        // Zones 8 and 9 are not a confused pair, so their level is 1 and the second step switches
        // as soon as 60 is above 1 x 30.
        run.device->SetBrushing(
            {SimulatedBrushingStep{2.0, {{9, 50}, {8, 10}}}, SimulatedBrushingStep{2.0, {{8, 60}, {9, 30}}}});
        auto& handler = run.StartHandler();
        // Read before any tick, so these values come from the file the first run left.
        EXPECT_EQ(run.Keys(), "\"Ulvo Blue\" \"C4:00:00:00:00:02\" 1");

        ASSERT_TRUE(run.RunUntil([&] { return handler.IsUlvoConnected(); }));
        auto connects =
            run.phone.Bridge().CallsTo(platform::SimulatedDeviceHandler::className, "ConnectToothbrush");
        // No LaunchConnection was called in this block, so the single call is the handler's own,
        // made for the remembered toothbrush.
        ASSERT_EQ(connects.size(), 1u);
        EXPECT_EQ(connects[0].arguments, (std::vector<std::string>{"Ulvo Blue", "C4:00:00:00:00:02"}));
        EXPECT_EQ(run.Keys(), "\"Ulvo Blue\" \"C4:00:00:00:00:02\" 1");

        // The scripted brushing: zone 9 first, then 8 outweighs it.
        ASSERT_TRUE(
            run.RunUntil([&] { return handler.CurrentZone() == UlvoToothbrushZone::TopMolarLeftExterior; }));
        ASSERT_TRUE(
            run.RunUntil([&] { return handler.CurrentZone() == UlvoToothbrushZone::TopMolarLeftOcclusal; }));
        EXPECT_EQ(
            run.console.Infos(),
            std::vector<std::string>{"Switch TopMolarLeftExterior to TopMolarLeftOcclusal with level 1"});

        // Scanning again while connected only lists the remembered toothbrush.
        handler.StartScan();
        // As above, wait for the scan to begin before waiting for it to end.
        ASSERT_TRUE(run.RunUntil([&] { return handler.IsScanning(); }));
        ASSERT_TRUE(run.RunUntil([&] { return !handler.IsScanning(); }));
        EXPECT_EQ(run.CallCount("ConnectToothbrush"), 1u);
        // The list is not emptied between scans: two finds from the start-up scan and the same two
        // again make four.
        EXPECT_EQ(handler.AllScannedDevices().size(), 4u);

        // The toothbrush goes out of reach: the zone filter starts again from None.
        run.log->Take();
        run.device->DropConnection();
        ASSERT_TRUE(run.RunUntil([&] { return !handler.IsUlvoConnected(); }));
        EXPECT_EQ(handler.CurrentZone(), UlvoToothbrushZone::None);
        EXPECT_EQ(run.log->Take(), std::vector<std::string>{"Disconnected while connected"});
        // A lost connection keeps the flag at 1 and the toothbrush remembered, unlike the explicit
        // disconnect below.
        EXPECT_EQ(run.Keys(), "\"Ulvo Blue\" \"C4:00:00:00:00:02\" 1");

        // Forgetting it empties the keys, and a new scan connects nothing.
        handler.DisconnectFromToothbrush();
        // Empty strings and 0, not the "- - -" of keys that were never written.
        EXPECT_EQ(run.Keys(), "\"\" \"\" 0");
        EXPECT_EQ(run.CallCount("DisconnectTB"), 1u);
        handler.StartScan();
        ASSERT_TRUE(run.RunUntil([&] { return handler.IsScanning(); }));
        ASSERT_TRUE(run.RunUntil([&] { return !handler.IsScanning(); }));
        // The count stays at the one call from start-up: with no remembered address, neither
        // toothbrush found matches.
        EXPECT_EQ(run.CallCount("ConnectToothbrush"), 1u);
        EXPECT_FALSE(handler.IsUlvoConnected());
    }
}

// Follows one connection through to an explicit disconnect. The log text shows the handler's state
// at the moment of the event, so "Disconnected while connected" means listeners are called before
// the state changes.
TEST(UlvoDeviceHandlerOnPhone, DisconnectingResetsTheZoneFilterAndRaisesDisconnectedWhileStillConnected) {
    PhoneRun run;
    run.device->SetToothbrushes(kTwoToothbrushes);
    // One long step keeps the motor running until the disconnect, which is what makes StopRunning
    // appear. Zone 3 outweighs zone 0 by 60 to 40 and is taken at once, because the filter starts
    // from None.
    run.device->SetBrushing({SimulatedBrushingStep{30.0, {{0, 40}, {3, 60}}}});
    run.device->SetServiceConnected(false); // no start-up scan
    auto& handler = run.StartHandler();
    run.engine.Tick(0.1f);
    handler.LaunchConnection({"Ulvo Red", "C4:00:00:00:00:01"});
    ASSERT_TRUE(run.RunUntil([&] { return handler.CurrentZone() != UlvoToothbrushZone::None; }));
    EXPECT_EQ(handler.CurrentZone(), UlvoToothbrushZone::BottomMolarRightOcclusal);
    EXPECT_EQ(run.log->Take(), (std::vector<std::string>{"Connected while disconnected", "StartRunning",
                                                         "Raw 3 0", "Zone BottomMolarRightOcclusal"}));

    handler.DisconnectFromToothbrush();
    ASSERT_TRUE(run.RunUntil([&] { return !handler.IsUlvoConnected(); }));
    EXPECT_EQ(handler.CurrentZone(), UlvoToothbrushZone::None);
    auto heard = run.log->Take();
    // Guards the index below: with fewer than two entries, size() - 2 would wrap around. Only the
    // last two lines are compared, as more zone messages may have arrived before the stop.
    ASSERT_GE(heard.size(), 2u);
    EXPECT_EQ(heard[heard.size() - 2], "StopRunning");
    EXPECT_EQ(heard.back(), "Disconnected while connected");
    EXPECT_EQ(run.Keys(), "\"\" \"\" 0");
}

// The remembered toothbrush is written before the outcome is known, so a failure leaves its name
// and address in place with the flag at 0.
TEST(UlvoDeviceHandlerOnPhone, AFailedConnectionLeavesTheToothbrushRememberedButNotConnected) {
    PhoneRun run;
    run.device->SetToothbrushes(kTwoToothbrushes);
    run.device->FailNextConnections();
    run.device->SetServiceConnected(false); // no start-up scan
    auto& handler = run.StartHandler();
    run.engine.Tick(0.1f);
    // Switched back on after the first tick, when the start-up scan has already been skipped;
    // otherwise that scan could interfere with the failed attempt.
    run.device->SetServiceConnected(true);
    handler.LaunchConnection({"Ulvo Red", "C4:00:00:00:00:01"});
    // Waits for any event, since IsUlvoConnected() is false before and after the failure and
    // cannot mark it.
    ASSERT_TRUE(run.RunUntil([&] { return !run.log->heard.empty(); }));
    EXPECT_EQ(run.log->Take(), std::vector<std::string>{"Disconnected while disconnected"});
    EXPECT_FALSE(handler.IsUlvoConnected());
    EXPECT_EQ(run.Keys(), "\"Ulvo Red\" \"C4:00:00:00:00:01\" 0");

    // The scan that follows finds it and tries again, this time with success.
    handler.StartScan();
    // The retry happens although the stored flag is 0, so a remembered name and address are enough
    // for a found toothbrush to be connected.
    ASSERT_TRUE(run.RunUntil([&] { return handler.IsUlvoConnected(); }));
    EXPECT_EQ(run.Keys(), "\"Ulvo Red\" \"C4:00:00:00:00:01\" 1");
}

TEST(UlvoDeviceHandlerOnPhone, AServiceNotYetConnectedMeansNoScanUntilStartScan) {
    PhoneRun run;
    run.device->SetToothbrushes(kTwoToothbrushes);
    run.device->SetServiceConnected(false);
    auto& handler = run.StartHandler();
    run.engine.Run(5, 0.1f);
    handler.StartScan();
    // StartScan() drops the request while the service is down; nothing is queued, so it has to be
    // called again once the service is up.
    EXPECT_EQ(run.CallCount("ConnectToModel"), 0u);
    run.device->SetServiceConnected(true);
    handler.StartScan();
    EXPECT_EQ(run.CallCount("ConnectToModel"), 1u);
    ASSERT_TRUE(run.RunUntil([&] { return handler.AllScannedDevices().size() == 2; }));
}

TEST(UlvoDeviceHandlerOnPhone, PowerMessagesBecomeRunningEventsAndUnknownStatesAreReported) {
    PhoneRun run;
    auto& handler = run.StartHandler();
    run.engine.Tick(0.1f);
    // The two spellings show that the text is read without regard to case. State 9 is reported as
    // an error, while state 1 is accepted with neither an event nor an error.
    run.device->SendLater("OnUlvoPowerStateChanged", "true");
    run.device->SendLater("OnUlvoPowerStateChanged", "FALSE");
    run.device->SendLater("OnUlvoStateChanged", "9");
    run.device->SendLater("OnUlvoStateChanged", "1");
    run.engine.Run(3, 0.1f);
    EXPECT_EQ(run.log->Take(), (std::vector<std::string>{"StartRunning", "StopRunning"}));
    ASSERT_EQ(run.console.Errors().size(), 1u);
    EXPECT_NE(run.console.Errors()[0].find("connection state 9"), std::string::npos);
    EXPECT_FALSE(handler.IsUlvoConnected());
}

// The newcomer gives way while the first handler keeps its scan results and its place as the
// instance.
TEST(UlvoDeviceHandlerOnPhone, ASecondHandlerRemovesItsOwnObjectAndTheFirstStaysTheInstance) {
    PhoneRun run;
    run.device->SetToothbrushes(kTwoToothbrushes);
    auto& first = run.StartHandler();
    run.engine.Tick(0.1f);
    ASSERT_TRUE(run.RunUntil([&] { return first.AllScannedDevices().size() == 2; }));

    auto& second = run.engine.CreateObject("UlvoDeviceHandler (2)").AddComponent<UlvoDeviceHandler>();
    EXPECT_EQ(UlvoDeviceHandler::Instance(), &first);
    // The duplicate's object is gone after this tick, so the reference to the second handler must
    // not be used from here on.
    run.engine.Tick(0.1f);
    EXPECT_EQ(run.engine.Find("UlvoDeviceHandler (2)"), nullptr);
    (void)second;
    // Only one listener hears the messages, and the second never asked the phone for a scan.
    EXPECT_EQ(run.CallCount("ConnectToModel"), 1u);
    run.device->SendLater("OnUlvoPowerStateChanged", "true");
    run.log->Take();
    run.engine.Run(2, 0.1f);
    EXPECT_EQ(run.log->Take(), std::vector<std::string>{"StartRunning"});
    // The first is kept across scene loads.
    EXPECT_EQ(first.Object().OwningScene(), &run.engine.Scenes().Persistent());
}

// The Java layer against a recording stand-in of the phone's classes.
struct JavaLayer : ::testing::Test {
    // The bridge has to be bound before a test adds the handler, because the handler reaches Java
    // through this service.
    JavaLayer() {
        engine.Services().Bind<platform::JavaBridge>(bridge);
        bridge->RegisterClass(provider);
    }

    std::shared_ptr<platform::JavaBridge> bridge = std::make_shared<platform::JavaBridge>();
    // The name must be the one the handler looks up through the bridge, or the scripted answers
    // are not found.
    std::shared_ptr<platform::RecordingJavaClass> provider =
        std::make_shared<platform::RecordingJavaClass>("com.havlora.vessa.wrapper.ApiProvider");
    std::shared_ptr<platform::RecordingJavaClass> device =
        std::make_shared<platform::RecordingJavaClass>("com.example.DeviceHandler");
    engine::Engine engine;
};

TEST_F(JavaLayer, EachOperationIsOneCallOnThePhonesDeviceHandler) {
    provider->Returns("getUlvoDeviceHandler", platform::JavaValue::Object(device));
    // Gives these methods an answer without a value. Stop is scripted as well, though it is not
    // among the calls compared below.
    for (const char* method : {"ConnectToModel", "ConnectToothbrush", "Stop", "RenameToothbrush",
                               "StopToothbrush", "DisconnectTB"}) {
        device->Returns(method);
    }
    device->Returns("isServiceConnected", false);
    auto& handler = engine.CreateObject("UlvoDeviceHandler").AddComponent<UlvoDeviceHandler>();
    engine.Tick(0.1f); // fetches the device handler; the service is down, so no scan

    handler.LaunchConnection({"Ulvo Red", "C4:01"});
    handler.RenameToothbrush("Bathroom");
    handler.StopToothbrush();
    handler.DisconnectFromToothbrush();
    // Unlike StartScan(), this does not ask whether the service is connected: the expected list
    // holds one isServiceConnected, from the first tick, and the scan goes out although the answer
    // was false.
    handler.LaunchScan();
    // Raises without reaching the phone, so it adds no entry to the recorded calls.
    EXPECT_THROW(handler.GetCurrentToothbrushModel(), TovixCore::NotImplementedError);

    std::vector<std::string> calls;
    for (const auto& call : device->Calls()) {
        std::string line = call.method;
        for (const auto& argument : call.arguments) {
            // The Java type is written beside each value, so passing 2 as something other than an
            // int would fail the comparison.
            line += " " + argument.ToString() + ":" + argument.TypeName();
        }
        calls.push_back(line);
    }
    EXPECT_EQ(calls,
              (std::vector<std::string>{"isServiceConnected",
                                        "ConnectToothbrush Ulvo Red:java.lang.String C4:01:java.lang.String",
                                        "RenameToothbrush Bathroom:java.lang.String", "StopToothbrush",
                                        "DisconnectTB", "ConnectToModel 2:int"}));
    EXPECT_EQ(bridge->OpenClassHandles(), 0u);
}

// The provider answers with null, so there is no object to call, and each operation must return
// without raising.
TEST_F(JavaLayer, WithoutTheJavaObjectEveryCallDoesNothing) {
    provider->Returns("getUlvoDeviceHandler", nullptr);
    auto& handler = engine.CreateObject("UlvoDeviceHandler").AddComponent<UlvoDeviceHandler>();
    engine.Tick(0.1f);
    EXPECT_FALSE(handler.IsServiceConnected());
    handler.StartScan();
    handler.LaunchConnection({"Ulvo Red", "C4:01"});
    handler.DisconnectFromToothbrush();
    EXPECT_TRUE(device->Calls().empty());
    // A null answer is not asked for again: the calls above still leave a single request to the
    // provider.
    EXPECT_EQ(bridge->CallsTo("com.havlora.vessa.wrapper.ApiProvider", "getUlvoDeviceHandler").size(), 1u);
}

TEST_F(JavaLayer, AFailureOfTheJavaSideReachesTheCallerAndReleasesTheClassHandle) {
    provider->Throws("getUlvoDeviceHandler", "java.lang.IllegalStateException: no SDK");
    auto& handler = engine.CreateObject("UlvoDeviceHandler").AddComponent<UlvoDeviceHandler>();
    // Called directly instead of through a tick, so that the exception comes straight back to the
    // check.
    EXPECT_THROW(handler.InitializeConnection(), platform::JavaException);
    // The handle on the provider class was open when the call threw, and must be released on that
    // path too.
    EXPECT_EQ(bridge->OpenClassHandles(), 0u);
    // Replaces the scripted failure, so the second InitializeConnection() gets a device and the
    // next failure comes from the device itself.
    provider->Returns("getUlvoDeviceHandler", platform::JavaValue::Object(device));
    device->Throws("DisconnectTB", "java.lang.RuntimeException: radio off").Returns("Stop");
    handler.InitializeConnection();
    EXPECT_THROW(handler.DisconnectFromToothbrush(), platform::JavaException);
}

} // namespace

#endif
