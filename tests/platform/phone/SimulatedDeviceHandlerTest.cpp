/*
 * Checks a simulated toothbrush handler by calling it as Java code would and comparing the
 * messages that reach a receiver object, frame by frame. The log writes each message as one line
 * with its arrival frame, so an expected list fixes content, order and timing together. Calls that
 * start something answer through messages in later frames, which is why tests call, run to a given
 * frame and then take the log. The fixture also keeps the handler's C++ side, to set up
 * toothbrushes and failures and to read state directly. The last test builds the handler without a
 * phone, to let it outlive its engine.
 */
#include "platform/phone/SimulatedDeviceHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/java/JavaBridge.h"
#include "platform/phone/SimulatedApiProvider.h"
#include "platform/phone/SimulatedMessageWrapper.h"
#include "platform/phone/SimulatedPhone.h"

namespace {

using platform::JavaValue;
using platform::SimulatedBrushingStep;
using platform::SimulatedDeviceHandler;

// Stands where the app's receiver would: writes every device message with its frame.
class MessageLog : public engine::Component {
public:
    std::vector<std::string> lines;

    // Empties the log as it returns it, so each comparison covers only the frames since the one
    // before.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }

protected:
    void Awake() override {
        for (const char* name : {"OnUlvoStateChanged", "OnUlvoFoundDevice", "OnUlvoPowerStateChanged",
                                 "OnUlvoMouthZoneDetection", "OnUlvoScanStarted", "OnUlvoScanStopped"}) {
            RegisterMessage(name, [this, name](const std::string& payload) {
                // An empty payload adds no trailing space, giving "3 OnUlvoScanStarted", while a
                // filled one gives "3 OnUlvoStateChanged 1".
                lines.push_back(std::to_string(GetEngine().GetTime().frameCount) + " " + name +
                                (payload.empty() ? "" : " " + payload));
            });
        }
    }
};

struct SimulatedDevice : ::testing::Test {
    SimulatedDevice() {
        // Registers a provider only if the phone has none of that class. A non-null provider thus
        // means that the fixture added it and has to remove it again.
        if (!phone.Bridge().HasClass(platform::SimulatedApiProvider::className)) {
            provider = std::make_shared<platform::SimulatedApiProvider>(engine, phone.MessageWrapper());
            phone.Bridge().RegisterClass(provider);
        }
        auto wrapper = phone.Bridge().FindClass("com.havlora.vessa.wrapper.VessaMessageWrapper");
        wrapper.CallStatic("RegisterVessaModuleName", std::string("Receiver"));
        auto api = phone.Bridge().FindClass(platform::SimulatedApiProvider::className);
        device = api.CallStatic<platform::JavaObject>("getUlvoDeviceHandler");
        // The same object as behind the Java handle, seen as its C++ class, so tests can reach
        // what they do not call through Java, such as SetBrushing or DropConnection.
        simulated = std::dynamic_pointer_cast<SimulatedDeviceHandler>(device.Instance());
        simulated->SetToothbrushes({{"Ulvo Red", "C4:01"}, {"Ulvo Blue", "C4:02"}});
    }
    ~SimulatedDevice() override {
        // The destructor body runs before the members are destroyed, so the phone and its bridge
        // still exist here.
        if (provider != nullptr) {
            phone.Bridge().UnregisterClass(platform::SimulatedApiProvider::className);
        }
    }

    // Runs frames until the frame count reaches `frame`.
    void RunTo(std::int64_t frame) {
        // The target is an absolute frame: from frame 12, RunTo(17) runs five ticks, and a target
        // already reached runs none.
        while (engine.GetTime().frameCount < frame) {
            engine.Tick(0.1f);
        }
    }

    // The engine comes first because the phone is built on it and must be destroyed before it.
    engine::Engine engine;
    platform::SimulatedPhone phone{engine};
    std::shared_ptr<platform::SimulatedApiProvider> provider;
    platform::JavaObject device;
    std::shared_ptr<SimulatedDeviceHandler> simulated;
    MessageLog& log = engine.CreateObject("Receiver").AddComponent<MessageLog>();
};

TEST_F(SimulatedDevice, AScanAnswersAtLaterFramesWithEveryToothbrushOfTheSimulation) {
    EXPECT_TRUE(device.Call<bool>("isServiceConnected"));
    engine.Tick(0.1f);
    device.Call("ConnectToModel", std::int32_t{2});
    device.Call("ConnectToModel", std::int32_t{2}); // a scan under way is not started twice
    EXPECT_TRUE(engine.Inbox().Empty());            // nothing inside the call
    RunTo(6);
    // Called after frame 1, the scan is first heard of at frame 3. Then one toothbrush follows per
    // frame, in list order, and the stop comes last; a second scan would add another start line.
    EXPECT_EQ(
        log.Take(),
        (std::vector<std::string>{
            "3 OnUlvoScanStarted", "4 OnUlvoFoundDevice {\"Name\":\"Ulvo Red\",\"MacAdress\":\"C4:01\"}",
            "5 OnUlvoFoundDevice {\"Name\":\"Ulvo Blue\",\"MacAdress\":\"C4:02\"}", "6 OnUlvoScanStopped"}));
    EXPECT_FALSE(simulated->IsScanning());
}

TEST_F(SimulatedDevice, ConnectingGoesThroughEstablishingToActiveAndStreamsTheScriptedBrushing) {
    // The steps last 0.3 and 0.2 seconds with a report every 0.1, which makes three reports and
    // then two, at frames 6 to 10. Each pair gives one entry in points and one in weight.
    simulated->SetBrushing(
        {SimulatedBrushingStep{0.3, {{3, 60}, {0, 40}}}, SimulatedBrushingStep{0.2, {{4, 90}}}}, 0.1);
    engine.Tick(0.1f);
    device.Call("ConnectToothbrush", std::string("Ulvo Blue"), std::string("C4:02"));
    RunTo(12);
    EXPECT_EQ(log.Take(),
              (std::vector<std::string>{"3 OnUlvoStateChanged 1", "4 OnUlvoStateChanged 2",
                                        "5 OnUlvoPowerStateChanged true",
                                        "6 OnUlvoMouthZoneDetection {\"points\":[3,0],\"weight\":[60,40]}",
                                        "7 OnUlvoMouthZoneDetection {\"points\":[3,0],\"weight\":[60,40]}",
                                        "8 OnUlvoMouthZoneDetection {\"points\":[3,0],\"weight\":[60,40]}",
                                        "9 OnUlvoMouthZoneDetection {\"points\":[4],\"weight\":[90]}",
                                        "10 OnUlvoMouthZoneDetection {\"points\":[4],\"weight\":[90]}",
                                        "11 OnUlvoPowerStateChanged false"}));
    // The end of the brushing does not end the connection.
    EXPECT_EQ(simulated->Connected()->name, "Ulvo Blue");
    EXPECT_FALSE(simulated->IsBrushing());

    device.Call("RenameToothbrush", std::string("Bathroom"));
    EXPECT_EQ(simulated->Connected()->name, "Bathroom");
    // Renaming changes the list entry as well as the connected toothbrush; index 1 is the second
    // one set up by the fixture.
    EXPECT_EQ(simulated->Toothbrushes()[1].name, "Bathroom");

    device.Call("DisconnectTB");
    // Runs one frame past the last expected message, so that a surplus one would show.
    RunTo(17);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"15 OnUlvoStateChanged 3", "16 OnUlvoStateChanged 4"}));
    EXPECT_FALSE(simulated->Connected().has_value());
}

TEST_F(SimulatedDevice, FailedAndUnknownConnectionsEndTerminated) {
    simulated->FailNextConnections();
    engine.Tick(0.1f);
    device.Call("ConnectToothbrush", std::string("Ulvo Red"), std::string("C4:01"));
    RunTo(5);
    device.Call("ConnectToothbrush", std::string("Nobody"), std::string("00:00"));
    RunTo(9);
    // A forced failure and an address missing from the list look alike: state 1, then 4 a frame
    // later, without the 2 of a successful connection. The calls after frames 1 and 5 are first
    // answered at 3 and 7.
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"3 OnUlvoStateChanged 1", "4 OnUlvoStateChanged 4",
                                                    "7 OnUlvoStateChanged 1", "8 OnUlvoStateChanged 4"}));
    EXPECT_FALSE(simulated->Connected().has_value());
}

TEST_F(SimulatedDevice, StoppingTheToothbrushEndsTheBrushingAndADropReportsTerminated) {
    // At 0.1 seconds a tick this step would need 600 frames, so within this test the brushing can
    // end only through the stop.
    simulated->SetBrushing({SimulatedBrushingStep{60.0, {{7, 50}}}});
    engine.Tick(0.1f);
    device.Call("ConnectToothbrush", std::string("Ulvo Red"), std::string("C4:01"));
    RunTo(7);
    ASSERT_TRUE(simulated->IsBrushing());
    device.Call("StopToothbrush");
    // The state changes within the call, while the message about it arrives at frame 9.
    EXPECT_FALSE(simulated->IsBrushing());
    RunTo(10);
    auto lines = log.Take();
    // Being the last line after running to frame 10, it also shows that no zone report follows the
    // stop.
    EXPECT_EQ(lines.back(), "9 OnUlvoPowerStateChanged false");

    simulated->DropConnection();
    RunTo(12);
    // A drop reports state 4 alone, without the 3 that comes first when DisconnectTB is called.
    EXPECT_EQ(log.Take(), std::vector<std::string>{"12 OnUlvoStateChanged 4"});
}

TEST_F(SimulatedDevice, CallsThatDoNotMatchTheJavaSignatureFailAsJavaWould) {
    // The cases in turn: a wrong argument type, a missing argument, a surplus one, an unknown
    // method, and a surplus argument to a static method.
    EXPECT_THROW(device.Call("ConnectToModel", std::string("2")), platform::JavaException);
    EXPECT_THROW(device.Call("ConnectToothbrush", std::string("Ulvo Red")), platform::JavaException);
    EXPECT_THROW(device.Call("isServiceConnected", true), platform::JavaException);
    EXPECT_THROW(device.Call("Vibrate"), platform::JavaException);
    auto api = phone.Bridge().FindClass(platform::SimulatedApiProvider::className);
    EXPECT_THROW(api.CallStatic("getUlvoDeviceHandler", std::int32_t{1}), platform::JavaException);
    // Messages come frames after their call, so the log means something only once a few frames
    // have run.
    engine.Run(5, 0.1f);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SimulatedDevice, OnceDetachedItAnswersNothing) {
    engine.Tick(0.1f);
    device.Call("ConnectToModel", std::int32_t{2});
    // No tick has run since the scan was asked for, so detaching must drop that waiting call as
    // well as ignore the later ones and the message sent directly.
    simulated->Detach();
    device.Call("ConnectToothbrush", std::string("Ulvo Red"), std::string("C4:01"));
    simulated->SendLater("OnUlvoPowerStateChanged", "true");
    engine.Run(10, 0.1f);
    EXPECT_TRUE(log.lines.empty());
}

TEST(SimulatedDeviceLifetime, AHandlerThatOutlivesItsEngineGoesSafely) {
    // Held by pointer so that the test can destroy the engine while the handler lives on.
    auto engine = std::make_unique<engine::Engine>();
    platform::SimulatedMessageWrapper messages(engine->Inbox());
    auto device = std::make_shared<SimulatedDeviceHandler>(*engine, messages);
    device->Call("ConnectToModel", {std::int32_t{2}});
    engine->Tick(0.1f);
    ASSERT_TRUE(device->IsScanning()) << "carried out while the engine ran";
    // Asked for before the engine goes and after: neither is ever carried out.
    device->Call("Stop", {});
    engine.reset();
    device->Call("ConnectToothbrush", {std::string("Ulvo Red"), std::string("C4:01")});
    // Still scanning, because the waiting Stop went unexecuted and the state stays as the last
    // tick left it.
    EXPECT_TRUE(device->IsScanning());
    EXPECT_FALSE(device->Connected());
    // Reads still answer.
    EXPECT_TRUE(device->Call("isServiceConnected", {}).As<bool>());
    // Released explicitly, so the handler's destructor runs here with its engine already gone.
    device.reset();
}

} // namespace
