/*
 * Drives the face tracker the way the phone does, by posting text messages to a receiver object
 * and running one frame, then compares the events raised with an expected list of lines. The
 * fixture subscribes to the tracker's class-wide events and writes them into one shared list, so
 * both the choice of events and their order are checked. Face messages carry 44 numbers, four for
 * each of eleven regions, and the share of regions that are not empty decides whether tracking
 * switches on or off. Other tests cover dropped messages, pausing, a connected toothbrush and
 * disabled or multiple trackers.
 */
#include "bridge/tracking/FaceDetectionManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge/device/UlvoDeviceHandler.h"
#include "bridge/native/PluginEventListener.h"
#include "core/logging/MobileDebugView.h"
#include "engine/Engine.h"
#include "support/ConsoleLog.h"
#include "support/PhoneSide.h"

#if !TOVIX_DESKTOP_NATIVE
#include "platform/java/RecordingJavaClass.h"
#endif

namespace {

using Havlora::FaceData;
using Havlora::FaceDetectionManager;
using Havlora::ToothbrushPosition;
using Texts = std::vector<std::string>;

std::string Number(float value) {
    return std::to_string(value);
}

// Expected event lines are built with this same helper, so both sides of a comparison round to the
// six decimals of std::to_string.
std::string Join(const std::vector<float>& values) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        text += (i != 0 ? "," : "") + Number(values[i]);
    }
    return text;
}

// A face whose first `emptyRegions` regions have no width; the head is the last region.
std::vector<float> FacePoints(int emptyRegions, float headWidth = 0.4f) {
    std::vector<float> points;
    for (int region = 0; region < 11; ++region) {
        // Emptiness wins over the head width: with emptyRegions at 11 the head is empty too,
        // whatever headWidth says.
        const float width = region < emptyRegions ? 0.0f : (region == 10 ? headWidth : 0.05f);
        points.insert(points.end(), {0.01f * static_cast<float>(region), 0.5f, width, 0.1f});
    }
    return points;
}

std::string FacePayload(const std::vector<float>& points, const std::vector<float>& translation = {1, 2, 3},
                        const std::vector<float>& rotation = {4, 5, 6}) {
    return R"({"points":[)" + Join(points) + R"(],"translation":[)" + Join(translation) +
           R"(],"rotation":[)" + Join(rotation) + "]}";
}

// A game with the receiver on "PluginReceiver", a tracker, and a console whose logger keeps the
// error reports. Every class-wide event of the tracker is written down as one line.
class FaceDetectionManagerTest : public ::testing::Test {
protected:
    // Send addresses its messages to this name, so it has to be the name of the object that
    // carries the PluginEventListener.
    static constexpr const char* receiverName = "PluginReceiver";

    FaceDetectionManagerTest() {
        engine.CreateObject(receiverName).AddComponent<Havlora::PluginEventListener>();
        manager = &engine.CreateObject("Tracker").AddComponent<FaceDetectionManager>();

        subscriptions.push_back(FaceDetectionManager::OnFaceUpdate.Connect([this](const FaceData& face) {
            // The address is kept rather than a copy, so a test can prove that listeners are
            // handed the tracker's own face object.
            faces.push_back(&face);
            heard.push_back("face");
        }));
        subscriptions.push_back(FaceDetectionManager::OnFaceTrackingStatusChange.Connect(
            [this](bool on) { heard.push_back(on ? "tracking on" : "tracking off"); }));
        subscriptions.push_back(
            FaceDetectionManager::OnWrongFaceDistance.Connect([this] { heard.push_back("too close"); }));
        subscriptions.push_back(
            FaceDetectionManager::OnFrequencyUpdate.Connect([this](Havlora::BrushingSpeedState s) {
                heard.push_back("speed " + std::string(Havlora::ToString(s)));
            }));
        subscriptions.push_back(
            FaceDetectionManager::OnBrushBorderState.Connect([this](Havlora::BrushBorderState s) {
                heard.push_back("border " + std::string(Havlora::ToString(s)));
            }));
        subscriptions.push_back(FaceDetectionManager::OnToothbrushBasePosition.Connect(
            [this](engine::Vector2 p, engine::Vector2 s) {
                heard.push_back("base " + Join({p.x, p.y, s.x, s.y}));
            }));
        subscriptions.push_back(
            FaceDetectionManager::OnToothbrushPosition.Connect([this](ToothbrushPosition position) {
                heard.push_back("position " + std::to_string(static_cast<int>(position)));
            }));
        subscriptions.push_back(FaceDetectionManager::OnMarkerDetect.Connect(
            [this](const std::vector<float>& points) { heard.push_back("markers " + Join(points)); }));
    }

    // One message from the camera side and the frame that delivers it; what the tracker raised.
    Texts Send(const std::string& method, const std::string& payload) {
        // Events from earlier messages are cleared first, so the returned list holds just what
        // this one message caused.
        heard.clear();
        engine.Inbox().Post({receiverName, method, payload});
        // Posting only queues the message; the tracker hears of it during this tick.
        engine.Tick(0.1f);
        return heard;
    }

    Texts SendFace(int emptyRegions) {
        return Send("OnFaceDetectionCompletedManaged", FacePayload(FacePoints(emptyRegions)));
    }

    Texts Errors() const { return log.Errors(); }

    // A live toothbrush handler, told by the phone that a toothbrush is connected or not.
    Havlora::UlvoDeviceHandler& AddDeviceHandler() {
#if !TOVIX_DESKTOP_NATIVE
        auto provider =
            std::make_shared<platform::RecordingJavaClass>("com.havlora.vessa.wrapper.ApiProvider");
        provider->Returns("getUlvoDeviceHandler");
        // A silent device in place of the simulated one: these tests drive its state by messages.
        phoneSide.Phone().Bridge().UnregisterClass("com.havlora.vessa.wrapper.ApiProvider");
        // The silent provider takes over the class name of the one removed above, and must be
        // registered before the handler component is added and ticked below.
        phoneSide.Phone().Bridge().RegisterClass(provider);
#endif
        auto& handler = engine.CreateObject("Device").AddComponent<Havlora::UlvoDeviceHandler>();
        engine.Tick(0.1f);
        return handler;
    }

    // Declared first because phoneSide and log are built from it; members are destroyed in reverse
    // order, so the engine also outlives them.
    engine::Engine engine;
    test_support::PhoneSide phoneSide{engine};
    test_support::ConsoleLog log{engine};
    FaceDetectionManager* manager = nullptr;
    Texts heard;
    std::vector<const FaceData*> faces;
    // Last, so they leave before what their callbacks write into.
    std::vector<engine::Subscription> subscriptions;
};

TEST_F(FaceDetectionManagerTest, AFaceMessageRefillsTheOneSharedFace) {
    EXPECT_EQ(manager->CurrentFace(), FaceData{});
    EXPECT_FALSE(manager->FaceTrackingState());

    std::vector<float> points;
    for (int i = 0; i < 44; ++i) {
        points.push_back(0.01f * static_cast<float>(i + 1));
    }
    // Arrays longer than needed are read up to what the face needs.
    EXPECT_EQ(Send("OnFaceDetectionCompletedManaged", FacePayload(points, {1, 2, 3, 9}, {-4, 5, 6})),
              (Texts{"face", "tracking on"}));
    const FaceData& face = manager->CurrentFace();
    EXPECT_EQ(face.Chin().Roi(), (engine::Rect{0.01f, 0.02f, 0.03f, 0.04f}));
    // The expected centre is the middle of the left and right edges, (0.01 + 0.04) / 2 = 0.025,
    // written in the form that the sum takes in floats.
    EXPECT_FLOAT_EQ(face.Chin().Center().x, (0.01f + (0.01f + 0.03f)) * 0.5f);
    EXPECT_FLOAT_EQ(face.Chin().Center().y, (0.02f + (0.02f + 0.04f)) * 0.5f);
    EXPECT_EQ(face.Nose().Roi(), (engine::Rect{0.05f, 0.06f, 0.07f, 0.08f}));
    EXPECT_EQ(face.RightEyebrow().Roi(), (engine::Rect{0.37f, 0.38f, 0.39f, 0.40f}));
    EXPECT_EQ(face.Head().Roi(), (engine::Rect{0.41f, 0.42f, 0.43f, 0.44f}));
    EXPECT_EQ(face.Translation(), (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(face.Rotation(), (engine::Vector3{-4, 5, 6}));
    EXPECT_FLOAT_EQ(manager->GetFacePrecision(), 1.0f);

    // The next face lands in the same object, which every listener is handed.
    SendFace(3);
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_EQ(faces[0], &manager->CurrentFace());
    EXPECT_EQ(faces[1], &manager->CurrentFace());
    // The reference taken before the second message now shows the new values, because the face is
    // refilled in place.
    EXPECT_EQ(face.Chin().Roi().width, 0.0f);
    // The head is region 10, so FacePoints gives it x = 0.01 * 10 = 0.1.
    EXPECT_EQ(face.Head().Roi(), (engine::Rect{0.1f, 0.5f, 0.4f, 0.1f}));
    // Precision is the share of regions with a width: 3 of 11 are empty, which leaves 8 / 11.
    EXPECT_FLOAT_EQ(manager->GetFacePrecision(), 8.0f / 11.0f);
    EXPECT_TRUE(Errors().empty());
}

// Three bands of precision matter while tracking is on: 0/11 and 1/11 count as poor, 2/11 leaves
// the count as it is, and 4/11 resets it. While tracking is off, 4/11 is enough to switch it on
// and 3/11 is not.
TEST_F(FaceDetectionManagerTest, TrackingGoesOffAfterMoreThanTenPoorFramesAndBackAboveAThird) {
    EXPECT_EQ(SendFace(11), Texts{"face"}); // poor while off: neither counted nor switching
    EXPECT_EQ(SendFace(8), Texts{"face"});  // 0.27: not enough to start tracking
    EXPECT_EQ(manager->ErrorFrames(), 0);
    // Seven empty regions leave 4 / 11 = 0.36, just above a third.
    EXPECT_EQ(SendFace(7), (Texts{"face", "tracking on"}));

    for (int frame = 1; frame <= 10; ++frame) {
        // Alternates between 0/11 and 1/11, so both values are shown to count as poor; after ten
        // of them tracking is still on.
        EXPECT_EQ(SendFace(frame % 2 == 0 ? 10 : 11), Texts{"face"}) << frame;
    }
    EXPECT_EQ(SendFace(9), Texts{"face"}); // 0.18 neither counts nor resets
    EXPECT_EQ(manager->ErrorFrames(), 10);
    // This is the eleventh poor frame, the first to take the count above ten.
    EXPECT_EQ(SendFace(10), (Texts{"face", "tracking off"}));
    EXPECT_FALSE(manager->FaceTrackingState());

    // Back on, the counter still holds 11: one poor frame turns it off again.
    EXPECT_EQ(SendFace(0), (Texts{"face", "tracking on"}));
    // Switching on does not clear the counter; that takes a further good frame while tracking is
    // already on.
    EXPECT_EQ(manager->ErrorFrames(), 11);
    EXPECT_EQ(SendFace(11), (Texts{"face", "tracking off"}));

    // A good frame while on resets the count.
    SendFace(0);
    // The first good frame switches tracking on, and this second one, arriving while it is on,
    // brings the counter to zero.
    SendFace(0);
    EXPECT_EQ(manager->ErrorFrames(), 0);
    for (int frame = 1; frame <= 10; ++frame) {
        SendFace(11);
    }
    EXPECT_TRUE(manager->FaceTrackingState());
    SendFace(7);
    // The 4/11 frame before this one reset the ten counted frames, so this poor frame is number
    // one and not the eleventh.
    EXPECT_EQ(SendFace(11), Texts{"face"});
    EXPECT_TRUE(manager->FaceTrackingState());
}

// The limit itself is still allowed: 0.8 travels as 0.800000 and passes, while 0.8001 raises the
// warning. The warning comes before the face event, and the face is still delivered.
TEST_F(FaceDetectionManagerTest, AHeadWiderThanEightTenthsIsTooClose) {
    EXPECT_EQ(Send("OnFaceDetectionCompletedManaged", FacePayload(FacePoints(0, 0.8f))),
              (Texts{"face", "tracking on"}));
    EXPECT_EQ(Send("OnFaceDetectionCompletedManaged", FacePayload(FacePoints(0, 0.8001f))),
              (Texts{"too close", "face"}));
}

TEST_F(FaceDetectionManagerTest, AFaceMessageWithShortArraysIsDroppedWhole) {
    SendFace(2);
    // This has to be a copy: CurrentFace refers to the one object that messages refill, so a
    // reference would compare equal to itself.
    const FaceData before = manager->CurrentFace();
    std::vector<float> short43 = FacePoints(0);
    short43.pop_back();
    // Each payload is short in a different place: 43 points instead of 44, two translation values,
    // two rotation values, and then all arrays empty. Checking them separately shows that one
    // short array is enough to drop the message.
    const std::vector<std::string> payloads = {
        FacePayload(short43),
        FacePayload(FacePoints(0), {1, 2}),
        FacePayload(FacePoints(0), {1, 2, 3}, {4, 5}),
        R"({"points":[],"translation":[],"rotation":[]})",
    };
    for (const auto& payload : payloads) {
        SCOPED_TRACE(payload);
        const std::size_t errorsBefore = Errors().size();
        EXPECT_EQ(Send("OnFaceDetectionCompletedManaged", payload), Texts{});
        // No part of a dropped message may reach the face, not even the arrays that were long
        // enough.
        EXPECT_EQ(manager->CurrentFace(), before);
        const Texts errors = Errors();
        ASSERT_EQ(errors.size(), errorsBefore + 1);
        EXPECT_NE(errors.back().find("FaceDetectionManager: face message dropped"), std::string::npos)
            << errors.back();
    }
    // Tracking was on before the dropped messages and still is, so a good face raises no second
    // "tracking on".
    EXPECT_EQ(SendFace(0), Texts{"face"});
}

// Two separate conditions hold brush positions back: a time scale of zero and a connected
// toothbrush. Each is switched on and off again to show that positions resume afterwards.
TEST_F(FaceDetectionManagerTest, BrushPositionsPassOnlyWhileNoToothbrushIsConnectedAndTimeRuns) {
    for (int position = 0; position <= 5; ++position) {
        EXPECT_EQ(Send("OnPositionDetectedManaged", std::to_string(position)),
                  Texts{"position " + std::to_string(position)});
    }

    // Paused: no brush events, while faces still come.
    engine.SetTimeScale(0.0f);
    EXPECT_EQ(Send("OnPositionDetectedManaged", "3"), Texts{});
    EXPECT_EQ(Send("OnROIDetection", R"({"points":[0.1,0.2,0.3,0.4]})"), Texts{});
    EXPECT_EQ(SendFace(0), (Texts{"face", "tracking on"}));
    engine.SetTimeScale(1.0f);

    auto& handler = AddDeviceHandler();
    // The mere presence of a handler does not block positions; it has to report a connection
    // first.
    EXPECT_EQ(Send("OnPositionDetectedManaged", "2"), Texts{"position 2"});
    Send("OnUlvoStateChanged", "2"); // connected
    ASSERT_TRUE(handler.IsUlvoConnected());
    EXPECT_EQ(Send("OnPositionDetectedManaged", "2"), Texts{});
    Send("OnUlvoStateChanged", "4"); // disconnected
    EXPECT_EQ(Send("OnPositionDetectedManaged", "1"), Texts{"position 1"});
    EXPECT_TRUE(Errors().empty());
}

TEST_F(FaceDetectionManagerTest, BrushPositionsOutsideTheEnumAreDropped) {
    // One above the range, one below it, and the largest 32-bit integer.
    for (const char* payload : {"6", "-1", "2147483647"}) {
        SCOPED_TRACE(payload);
        const std::size_t errorsBefore = Errors().size();
        EXPECT_EQ(Send("OnPositionDetectedManaged", payload), Texts{});
        const Texts errors = Errors();
        ASSERT_EQ(errors.size(), errorsBefore + 1);
        EXPECT_EQ(errors.back(), "FaceDetectionManager: brush position dropped: " + std::string(payload) +
                                     " is no position (0..5)");
    }
}

TEST_F(FaceDetectionManagerTest, BrushBaseMarkersSpeedAndBorderArePassedOn) {
    // The message needs four values, two for position and two for size; the extra 9 is ignored.
    EXPECT_EQ(Send("OnROIDetection", R"({"points":[0.1,0.2,0.3,0.4,9]})"),
              Texts{"base " + Join({0.1f, 0.2f, 0.3f, 0.4f})});
    // Marker messages have no fixed length, and values outside 0..1 are passed on unchanged.
    EXPECT_EQ(Send("OnDetectionCompletedManaged", R"({"points":[0.5,1,-2]})"),
              Texts{"markers " + Join({0.5f, 1.0f, -2.0f})});
    EXPECT_EQ(Send("OnFrequencyState", "TooFast"), Texts{"speed TooFast"});
    EXPECT_EQ(Send("OnBrushBorderState", "AddonInImage"), Texts{"border AddonInImage"});
    EXPECT_TRUE(Errors().empty());

    EXPECT_EQ(Send("OnROIDetection", R"({"points":[0.1,0.2,0.3]})"), Texts{});
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors().back(), "FaceDetectionManager: brush-base message dropped: 3 values, expected 4");
}

// Disabling stops the events and also the work behind them: the poor face sent meanwhile does not
// replace the stored one or switch tracking off.
TEST_F(FaceDetectionManagerTest, ADisabledTrackerRaisesNothingAndKeepsItsState) {
    SendFace(0);
    const FaceData face = manager->CurrentFace();
    manager->SetEnabled(false);
    EXPECT_EQ(SendFace(11), Texts{});
    EXPECT_EQ(Send("OnPositionDetectedManaged", "1"), Texts{});
    EXPECT_EQ(Send("OnFrequencyState", "TooSlow"), Texts{});
    EXPECT_EQ(manager->CurrentFace(), face);

    manager->SetEnabled(true);
    EXPECT_TRUE(manager->FaceTrackingState());
    // Eight of eleven regions are good, but tracking stayed on through the disabled time, so just
    // the face is reported.
    EXPECT_EQ(SendFace(3), Texts{"face"});
}

// The events belong to the class and not to one tracker, so a listener subscribed once hears the
// same message from both trackers.
TEST_F(FaceDetectionManagerTest, EveryEnabledTrackerRaisesTheClassWideEvents) {
    engine.CreateObject("SecondTracker").AddComponent<FaceDetectionManager>();
    EXPECT_EQ(Send("OnPositionDetectedManaged", "4"), (Texts{"position 4", "position 4"}));
}

// Tracking is off from the start, so neither call changes the state, yet both raise the event.
// Listeners have to cope with repeats.
TEST_F(FaceDetectionManagerTest, TheTrackingSetterAlwaysRaises) {
    manager->SetFaceTrackingState(false);
    manager->SetFaceTrackingState(false);
    EXPECT_EQ(heard, (Texts{"tracking off", "tracking off"}));
}

} // namespace
