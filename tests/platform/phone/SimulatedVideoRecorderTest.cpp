/*
 * Calls the simulated video recorder through the Java bridge, as the app would, and reads the
 * results from the C++ object behind it. One recorder goes through recording, user details and
 * coaching in turn, so later steps build on the state left by earlier ones. At the end it is
 * attached to the camera controller, which must hold that same instance.
 */
#include "platform/phone/SimulatedVideoRecorder.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "platform/java/JavaBridge.h"
#include "platform/phone/SimulatedPhone.h"

namespace {

using platform::JavaObject;
using platform::JavaValue;
using platform::SimulatedVideoRecorder;

TEST(SimulatedVideoRecorderTest, KeepsWhatTheAppToldIt) {
    engine::Engine engine;
    platform::SimulatedPhone phone(engine);
    const JavaValue activity = JavaValue::Object(phone.Activity());
    auto recorderClass = phone.Bridge().FindClass(SimulatedVideoRecorder::className);
    // Without the activity argument the call throws and leaves no recorder behind, which is why
    // the count below is exactly 1.
    EXPECT_THROW(recorderClass.CallStatic<JavaObject>("GetNewInstance"), platform::JavaException);
    const auto recorder = recorderClass.CallStatic<JavaObject>("GetNewInstance", activity);
    ASSERT_EQ(phone.VideoRecorders().size(), 1u);
    // Refers to the very object the bridge calls act on, so each check below sees the latest state
    // without fetching it again.
    const SimulatedVideoRecorder& state = *phone.VideoRecorders()[0];
    EXPECT_EQ(recorder.Instance(), phone.VideoRecorders()[0]);

    recorder.Call("StopRecording"); // nothing under way
    EXPECT_EQ(state.StoppedRecordings(), 0);
    recorder.Call("StartRecording", std::string("brushing-1.mp4"));
    EXPECT_TRUE(state.IsRecording());
    EXPECT_EQ(state.Filename(), "brushing-1.mp4");
    recorder.Call("StopRecording");
    EXPECT_FALSE(state.IsRecording());
    EXPECT_EQ(state.StoppedRecordings(), 1);
    // Stopping ends the recording but keeps its file name.
    EXPECT_EQ(state.Filename(), "brushing-1.mp4");

    // The argument types have to match: a char16_t is accepted for handedness, while the
    // one-letter string below throws.
    recorder.Call("SetUserInformation", std::int32_t{7}, u'R');
    ASSERT_TRUE(state.User().has_value());
    EXPECT_EQ(state.User()->age, 7);
    EXPECT_EQ(state.User()->handedness, u'R');
    EXPECT_THROW(recorder.Call("SetUserInformation", std::int32_t{7}, std::string("R")),
                 platform::JavaException);

    // Sent before any coach has started, so StartCoach clears it: passes 1, 9 and 14 go in, and 9
    // and 14 remain.
    recorder.Call("NotifyNewCoachPass", std::int32_t{1});
    recorder.Call("StartCoach", std::int32_t{16}, std::int32_t{120});
    recorder.Call("NotifyNewCoachPass", std::int32_t{9});
    recorder.Call("NotifyNewCoachPass", std::int32_t{14});
    ASSERT_TRUE(state.CoachSession().has_value());
    EXPECT_EQ(state.CoachSession()->zones, 16);
    EXPECT_EQ(state.CoachSession()->duration, 120);
    EXPECT_EQ(state.CoachPasses(), (std::vector<std::int32_t>{9, 14})) << "a new coach starts afresh";

    // Attached to the camera, as the renderer does.
    auto controller = phone.Bridge()
                          .FindClass("com.havlora.vessa.CameraController")
                          .CallStatic<JavaObject>("GetNewInstance");
    controller.Call("AddVideoRecorder", recorder);
    ASSERT_EQ(phone.CameraController().VideoRecorders().size(), 1u);
    EXPECT_EQ(phone.CameraController().VideoRecorders()[0], recorder.Instance());
    // An activity is a valid Java object but not a video recorder, so the controller refuses it.
    EXPECT_THROW(controller.Call("AddVideoRecorder", activity), platform::JavaException);
}

} // namespace
