/*
 * Follows native messages from their method name and text payload to the events they raise on
 * listeners. Table rows send one message each through ReceiverFixture and compare the lines a
 * RecordingListener wrote, together with the number of errors reported. Further tests cover
 * queueing until the next frame, how often a component is subscribed by AddListener and
 * RemoveListener, and the order of subscribers. The events are static members of
 * PluginEventListener, so subscriptions do not depend on a particular receiver object.
 */
#include "bridge/native/PluginEventListener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReceiverFixture.h"

namespace {

using Havlora::PluginEventListener;
using receiver_test::ReceiverFixture;
using receiver_test::RecordingListener;
using Texts = std::vector<std::string>;

// Builds a complete face message with 44 points running 0.5, 1.5 and so on up to 43.5, plus a
// translation and a rotation of three values each. The listener writes the points only as their
// count, so the expected line shows 44.
std::string FacePayload() {
    std::string points;
    for (int i = 0; i < 44; ++i) {
        // The comma goes in front of each value except the first, which keeps the JSON array free
        // of a trailing comma.
        points += (i != 0 ? "," : "") + std::to_string(i) + ".5";
    }
    return R"({"points":[)" + points + R"(],"translation":[1,2,3],"rotation":[0.25,-4,6]})";
}

// One message and its expected outcome. An empty heard with reported false means the message is
// ignored silently, while an empty heard with reported true means it is dropped with an error.
struct Row {
    const char* method;
    std::string payload;
    Texts heard;   // what the listener hears
    bool reported; // whether one error is reported
};

class PluginEventListenerTest : public ReceiverFixture {
protected:
    // Every message, read or dropped, leaves the receiver ready for the next one.
    void Check(const Row& row) {
        // All rows share the assertions below, so the trace is what tells which method and payload
        // failed.
        SCOPED_TRACE(std::string(row.method) + " " + row.payload);
        listener->heard.clear();
        // The error log keeps growing over the rows, so only the difference belongs to this
        // message. With 3 errors before and 4 after, the row reported one.
        std::size_t errorsBefore = Errors().size();
        Send(row.method, row.payload);
        EXPECT_EQ(listener->heard, row.heard);
        auto errors = Errors();
        // A failed ASSERT leaves only Check, so the remaining rows still run. It also guards
        // errors.back() below against an empty list.
        ASSERT_EQ(errors.size() - errorsBefore, row.reported ? 1u : 0u);
        if (row.reported) {
            EXPECT_NE(errors.back().find(row.method), std::string::npos) << errors.back();
            // Searching backwards from position 0 can match only at the very start, so this tests
            // for a prefix.
            EXPECT_EQ(errors.back().rfind("error: ", 0), 0u) << errors.back();
        }
        listener->heard.clear();
        // A plain valid message follows each row. It would fail if the previous payload had left
        // the receiver stuck or had removed the listener.
        Send("OnPositionDetectedManaged", "3");
        EXPECT_EQ(listener->heard, Texts{"OnPositionDetected 3"});
        // This list is not cleared between rows, so a report of another severity from an earlier
        // row would fail here as well.
        EXPECT_TRUE(otherReports.empty());
    }
};

TEST_F(PluginEventListenerTest, EveryMessageRaisesItsEventWithThePayloadRead) {
    // Points and weights are paired by index and the points decide the length: one point with
    // weights 70 and 30 gives the single zone (9,70), and the spare weight is ignored. Booleans
    // are read without regard to case. Enum payloads may be a name or a number, so 3 arrives as
    // WaitBeforeNext. The scan messages ignore their payload, since the method name alone carries
    // the state.
    const std::vector<Row> rows = {
        {"OnDetectionCompletedManaged",
         R"({"points":[0.5,1,-2]})",
         {"OnDetectionComplete [0.5, 1, -2]"},
         false},
        {"OnFaceDetectionCompletedManaged",
         FacePayload(),
         {"OnFaceDetectionComplete 44 [1, 2, 3] [0.25, -4, 6]"},
         false},
        {"OnPositionDetectedManaged", "4", {"OnPositionDetected 4"}, false},
        {"OnROIDetection", R"({"points":[0.1,0.2,0.3,0.4]})", {"OnROIDetected [0.1, 0.2, 0.3, 0.4]"}, false},
        {"OnUlvoStateChanged", "2", {"OnUlvoConnectionState 2"}, false},
        {"OnUlvoFoundDevice",
         R"({"Name":"Brush 7","MacAdress":"AA:BB:CC"})",
         {"OnUlvoDeviceFound Brush 7|AA:BB:CC"},
         false},
        {"OnUlvoPowerStateChanged", "true", {"OnUlvoPowerStateUpdate true"}, false},
        {"OnUlvoPowerStateChanged", "FaLsE", {"OnUlvoPowerStateUpdate false"}, false},
        {"OnUlvoMouthZoneDetection",
         R"({"points":[9,14],"weight":[70,30]})",
         {"OnUlvoToothbrushZoneUpdate (9,70) (14,30)"},
         false},
        {"OnUlvoMouthZoneDetection", R"({"points":[],"weight":[]})", {"OnUlvoToothbrushZoneUpdate"}, false},
        {"OnUlvoMouthZoneDetection",
         R"({"points":[9],"weight":[70,30]})",
         {"OnUlvoToothbrushZoneUpdate (9,70)"},
         false},
        {"OnUlvoScanStarted", "", {"OnUlvoScanStateUpdate true"}, false},
        {"OnUlvoScanStarted", "anything", {"OnUlvoScanStateUpdate true"}, false},
        {"OnUlvoScanStopped", "", {"OnUlvoScanStateUpdate false"}, false},
        {"OnFrequencyState", "TooFast", {"OnBrushingFrequency TooFast"}, false},
        {"OnFrequencyState", "3", {"OnBrushingFrequency WaitBeforeNext"}, false},
        {"OnBrushBorderState", "AddonClosetoBorder", {"OnBrushBorderAlert AddonClosetoBorder"}, false},
        {"OnBrushBorderState", "4", {"OnBrushBorderAlert AddonInImage"}, false},
        // Keys the record does not know are ignored; missing ones keep their defaults.
        {"OnROIDetection", R"({"points":[1],"extra":{"a":1}})", {"OnROIDetected [1]"}, false},
        {"OnUlvoFoundDevice", R"({"Name":"Solo"})", {"OnUlvoDeviceFound Solo|"}, false},
    };
    for (const Row& row : rows) {
        Check(row);
    }
}

TEST_F(PluginEventListenerTest, UnreadablePayloadsAreReportedAndDropped) {
    // Some rows are well formed but do not fit: 1e39 is above the largest 32-bit float, about
    // 3.4e38, and 99999999999 is above the largest 32-bit integer, 2147483647. Two points with one
    // weight are an error, although a spare weight is accepted. Enum names must match in case, so
    // toofast names nothing, and an empty payload is an error for a position but is ignored for an
    // enum.
    const std::vector<Row> rows = {
        {"OnDetectionCompletedManaged", "", {}, true},
        {"OnDetectionCompletedManaged", "not json", {}, true},
        {"OnDetectionCompletedManaged", "[1,2]", {}, true},
        {"OnDetectionCompletedManaged", R"({"points":"many"})", {}, true},
        {"OnDetectionCompletedManaged", R"({"points":[1e39]})", {}, true},
        {"OnFaceDetectionCompletedManaged", R"({"points":[1,2)", {}, true},
        {"OnROIDetection", "null", {}, true},
        {"OnUlvoFoundDevice", "42", {}, true},
        {"OnUlvoFoundDevice", R"({"Name":7})", {}, true},
        {"OnPositionDetectedManaged", "CENTER", {}, true},
        {"OnPositionDetectedManaged", "4.5", {}, true},
        {"OnPositionDetectedManaged", "", {}, true},
        {"OnPositionDetectedManaged", "99999999999", {}, true},
        {"OnUlvoStateChanged", "two", {}, true},
        {"OnUlvoPowerStateChanged", "yes", {}, true},
        {"OnUlvoPowerStateChanged", "", {}, true},
        {"OnUlvoMouthZoneDetection", R"({"points":[9,14],"weight":[70]})", {}, true},
        {"OnUlvoMouthZoneDetection", R"({"points":[1e12],"weight":[1]})", {}, true},
        {"OnUlvoMouthZoneDetection", R"({"points":[9.5],"weight":[1]})", {}, true},
        {"OnUlvoMouthZoneDetection", "{", {}, true},
        // Enum payloads that name no value are ignored without a report.
        {"OnFrequencyState", "toofast", {}, false},
        {"OnFrequencyState", "Fastest", {}, false},
        {"OnFrequencyState", "9", {}, false},
        {"OnBrushBorderState", "addoninimage", {}, false},
        {"OnBrushBorderState", "", {}, false},
    };
    for (const Row& row : rows) {
        Check(row);
    }
}

TEST_F(PluginEventListenerTest, MessagesNoHandlerTakesAreDroppedQuietly) {
    Send("OnSomethingElse", "1");
    EXPECT_TRUE(listener->heard.empty());
    EXPECT_TRUE(Errors().empty());
    EXPECT_TRUE(otherReports.empty());
    // An unknown method leaves a single debug report and no error. The size is asserted first
    // because the next line reads element 0.
    ASSERT_EQ(debugReports.size(), 1u);
    EXPECT_NE(debugReports[0].find("OnSomethingElse"), std::string::npos);
    Send("OnPositionDetectedManaged", "0");
    EXPECT_EQ(listener->heard, Texts{"OnPositionDetected 0"});
}

TEST_F(PluginEventListenerTest, MessagesWaitForTheNextFrameAndKeepTheirOrder) {
    ASSERT_TRUE(phoneSide.Send("OnPositionDetectedManaged", "1"));
    // The middle message comes from another thread, so the order checked below holds across both
    // ways of sending.
    ASSERT_TRUE(phoneSide.SendFromThread("OnPositionDetectedManaged", "2"));
    ASSERT_TRUE(phoneSide.Send("OnUlvoScanStarted", ""));
    EXPECT_TRUE(listener->heard.empty());
    engine.Tick(0.1f);
    EXPECT_EQ(listener->heard,
              (Texts{"OnPositionDetected 1", "OnPositionDetected 2", "OnUlvoScanStateUpdate true"}));
}

// Implements the toothbrush and device interfaces, not the detection one.
class BrushAndDevice : public engine::Component,
                       public Havlora::INativeToothbrushEventsInterface,
                       public Havlora::INativeUlvoEventsInterface {
public:
    // The ten overrides share this one counter, so a test sees only the total and not which event
    // was raised.
    int count = 0;
    void OnDetectionComplete(const Havlora::MarkerPoints&) override { ++count; }
    void OnROIDetected(const Havlora::MarkerPoints&) override { ++count; }
    void OnPositionDetected(std::int32_t) override { ++count; }
    void OnBrushingFrequency(Havlora::BrushingSpeedState) override { ++count; }
    void OnBrushBorderAlert(Havlora::BrushBorderState) override { ++count; }
    void OnUlvoConnectionState(std::int32_t) override { ++count; }
    void OnUlvoDeviceFound(const Havlora::ToothbrushResult&) override { ++count; }
    void OnUlvoPowerStateUpdate(bool) override { ++count; }
    void OnUlvoScanStateUpdate(bool) override { ++count; }
    void OnUlvoToothbrushZoneUpdate(const std::vector<Havlora::UlvoZoneData>&) override { ++count; }

protected:
    // The events are static and outlive this component, so any subscription left behind would call
    // into a destroyed object. Each call takes away one joining, and a call with nothing left to
    // remove changes nothing, so four passes cover the two joinings made in these tests.
    void OnDestroy() override {
        // However many times it joined.
        for (int i = 0; i < 4; ++i) {
            PluginEventListener::RemoveListener(*this);
        }
    }
};

class ListenerCountTest : public ReceiverFixture {
protected:
    // One of each message, the face message included.
    void SendAll() {
        // SendAll sends eleven messages, one for each event, and each takes its own frame. New
        // events need a line here and a change to the totals in the tests below.
        Send("OnFaceDetectionCompletedManaged", FacePayload());
        Send("OnDetectionCompletedManaged", R"({"points":[1]})");
        Send("OnROIDetection", R"({"points":[1,2,3,4]})");
        Send("OnPositionDetectedManaged", "2");
        Send("OnFrequencyState", "TooSlow");
        Send("OnBrushBorderState", "AddonInImage");
        Send("OnUlvoStateChanged", "1");
        Send("OnUlvoFoundDevice", R"({"Name":"B","MacAdress":"M"})");
        Send("OnUlvoPowerStateChanged", "true");
        Send("OnUlvoScanStopped", "");
        Send("OnUlvoMouthZoneDetection", R"({"points":[1],"weight":[2]})");
    }

    // Members of this class are built after the ReceiverFixture base, so the engine and the
    // receiver already exist. Creating the component does not subscribe it; the tests do that
    // themselves.
    BrushAndDevice& both = engine.CreateObject("Both").AddComponent<BrushAndDevice>();
};

TEST_F(ListenerCountTest, OneAddListenerGivesOneSubscriptionPerImplementedOperation) {
    PluginEventListener::AddListener(both);
    SendAll();
    // Eleven messages give only ten calls, because the face event belongs to the detection
    // interface, which this component does not implement.
    EXPECT_EQ(both.count, 10);
    EXPECT_EQ(listener->heard.size(), 11u) << "the all-interfaces listener hears the face message too";

    PluginEventListener::RemoveListener(both);
    both.count = 0;
    SendAll();
    EXPECT_EQ(both.count, 0);
}

TEST_F(ListenerCountTest, AddingTwiceHearsTwiceAndOneRemoveLeavesOne) {
    PluginEventListener::AddListener(both);
    PluginEventListener::AddListener(both);
    SendAll();
    // Two joinings are kept side by side and not merged, so ten events are each heard twice.
    EXPECT_EQ(both.count, 20);
    PluginEventListener::RemoveListener(both);
    both.count = 0;
    SendAll();
    EXPECT_EQ(both.count, 10);
}

TEST_F(ListenerCountTest, ComponentsWithoutInterfacesAndStrayRemovesChangeNothing) {
    // Passing false keeps this listener from joining when it is enabled. It has all the interfaces
    // but no subscription, which makes the remove below a stray one.
    auto& plain = engine.CreateObject("Plain").AddComponent<RecordingListener>(false);
    engine::Component& none = engine.CreateObject("None").AddComponent<engine::Component>();
    // The fixture's own listener is already subscribed, so the count is compared with its earlier
    // value instead of zero.
    std::size_t before = PluginEventListener::OnPositionDetected.Count();
    PluginEventListener::AddListener(none);
    PluginEventListener::RemoveListener(plain);
    PluginEventListener::RemoveListener(both);
    EXPECT_EQ(PluginEventListener::OnPositionDetected.Count(), before);
    Send("OnPositionDetectedManaged", "1");
    EXPECT_EQ(listener->heard, Texts{"OnPositionDetected 1"});
}

TEST_F(ListenerCountTest, SubscribersRunInTheOrderTheyJoined) {
    std::vector<std::string> order;
    // The fixture's listener joined earlier and writes to its own list, so order holds just these
    // two subscribers.
    auto first = PluginEventListener::OnUlvoScanStateUpdate.Connect([&](bool) { order.push_back("first"); });
    auto second =
        PluginEventListener::OnUlvoScanStateUpdate.Connect([&](bool) { order.push_back("second"); });
    Send("OnUlvoScanStarted", "");
    EXPECT_EQ(order, (Texts{"first", "second"}));
    EXPECT_EQ(listener->heard, Texts{"OnUlvoScanStateUpdate true"}) << "joined before both";
}

TEST_F(ReceiverFixture, ListenersLeaveWhenDisabledAndEventsOutliveTheReceiver) {
    // Disabling runs the listener's OnDisable, which calls RemoveListener, and enabling it again
    // makes it rejoin through OnEnable.
    listener->SetEnabled(false);
    Send("OnPositionDetectedManaged", "1");
    EXPECT_TRUE(listener->heard.empty());
    listener->SetEnabled(true);

    // A new receiver on a fresh object takes over; the listener stays subscribed meanwhile.
    engine.Destroy(receiver->Object());
    // This frame lets the old object go before another takes the same name, since messages find
    // their receiver by object name.
    engine.Tick(0.1f);
    engine.CreateObject(receiverName).AddComponent<PluginEventListener>();
    Send("OnPositionDetectedManaged", "2");
    EXPECT_EQ(listener->heard, Texts{"OnPositionDetected 2"});
}

} // namespace
