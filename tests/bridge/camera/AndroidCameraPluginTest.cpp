/*
 * Drives the camera plug-in and the video recorder against recorded Java classes and compares the
 * calls they make, in order, with the expected ones. CameraFake supplies the engine, the bridge
 * and the scripted answers; a test changes an answer where it needs a failure, acts, then reads
 * the trace with Take, which also empties it. Constructing the plug-in already calls Java, so
 * tests that look at later calls discard that part first.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "bridge/camera/AndroidCameraPlugin.h"
#include "bridge/camera/CameraFake.h"
#include "bridge/camera/VideoRecorder.h"
#include "core/logging/Logger.h"

namespace {

using Havlora::AndroidCameraPlugin;
using Havlora::ObfuscatedPath;
using Havlora::ObfuscationAsset;
using Model = Havlora::WebcamRendererConfig::TovixModel;

struct AndroidCameraPluginTest : ::testing::Test, camera_test::CameraFake {
    // Collects the Java type names of the arguments passed to one controller method, joined over
    // its calls in order. The trace shows values as text, so it cannot tell an int from a long;
    // this can.
    std::vector<std::string> Types(const std::string& method) const {
        std::vector<std::string> types;
        for (const auto& call : controller->Calls()) {
            if (call.method == method) {
                for (const auto& argument : call.arguments) {
                    types.push_back(argument.TypeName());
                }
            }
        }
        return types;
    }
};

TEST_F(AndroidCameraPluginTest, ConstructionInitialisesTheCameraThenThePluginWithTheModelBytes) {
    AndroidCameraPlugin plugin(engine, Config());

    const auto calls = Take();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], "CameraController.GetNewInstance");
    const auto model = engine.Assets().LoadBytes("camera/DetectionModel.bytes");
    ASSERT_TRUE(model);
    EXPECT_EQ(calls[1], "CameraControllerImpl.InitializeCamera <android.app.Activity> " +
                            std::to_string(model->size()) + " 1280 720");
    // rfind with position 0 matches only at the start, so this is a prefix test. The last argument
    // is a memory address that differs from run to run and is left out.
    EXPECT_EQ(calls[2].rfind(
                  "CameraControllerImpl.InitializePlugin <android.app.Activity> 102 packedAssets.bin ", 0),
              0u)
        << calls[2];
    EXPECT_EQ(Types("InitializeCamera"),
              (std::vector<std::string>{"android.app.Activity", "int", "int", "int"}));
    EXPECT_EQ(Types("InitializePlugin"),
              (std::vector<std::string>{"android.app.Activity", "int", "java.lang.String", "long"}));
    // The address is where the loaded model lies, for as long as the plug-in lives.
    const auto address = controller->Calls().back().arguments[3].As<std::int64_t>();
    // Reads through the address that was handed to Java and compares contents with the asset. This
    // is valid only while the plug-in is alive, since it keeps the bytes in memory.
    EXPECT_EQ(std::memcmp(reinterpret_cast<const void*>(static_cast<std::intptr_t>(address)), model->data(),
                          model->size()),
              0);
    EXPECT_TRUE(plugin.CameraInitialized());
    // The class handle opened to call GetNewInstance must be closed again by the end of
    // construction; the controller object itself is kept.
    EXPECT_EQ(bridge->OpenClassHandles(), 0u);
    EXPECT_EQ(plugin.Instance().Instance(), controller);
}

TEST_F(AndroidCameraPluginTest, ACameraThatRefusesSkipsThePluginAndSaysSo) {
    // Replaces the answer true set by CameraFake. A refusal does not throw: the plug-in exists,
    // reports itself uninitialised and logs one line at Info level.
    controller->Returns("InitializeCamera", false);
    AndroidCameraPlugin plugin(engine, Config());

    EXPECT_FALSE(plugin.CameraInitialized());
    EXPECT_EQ(controller->CallCount("InitializePlugin"), 0u);
    EXPECT_EQ(log.Lines(Havlora::LogLevel::Info),
              std::vector<std::string>{"JavaObject initialization failed"});
}

TEST_F(AndroidCameraPluginTest, NoControllerOrNoModelMakesNoPlugin) {
    auto config = Config();
    {
        SCOPED_TRACE("Java failure");
        controllerClass->Throws("GetNewInstance", "java.lang.IllegalStateException: no camera");
        EXPECT_THROW(AndroidCameraPlugin(engine, config), platform::JavaException);
    }
    {
        SCOPED_TRACE("null controller");
        // Takes the place of the exception scripted above, so this case fails only because the
        // returned controller is null.
        controllerClass->Returns("GetNewInstance", nullptr);
        EXPECT_THROW(AndroidCameraPlugin(engine, config), std::runtime_error);
    }
    {
        SCOPED_TRACE("missing model");
        // Gives the working controller back, so that the missing asset is the only cause of
        // failure left.
        controllerClass->Returns("GetNewInstance", platform::JavaValue::Object(controller));
        config.SetAssetPath(ObfuscatedPath::ObfuscatePath("camera/Missing.bytes", ObfuscationAsset::key()));
        EXPECT_THROW(AndroidCameraPlugin(engine, config), std::runtime_error);
    }
    // In all three cases construction stops before the camera is touched, so the model must be
    // loaded ahead of InitializeCamera.
    EXPECT_EQ(controller->CallCount("InitializeCamera"), 0u);
    // Failing constructions must release their class handle too.
    EXPECT_EQ(bridge->OpenClassHandles(), 0u);
}

TEST_F(AndroidCameraPluginTest, EachOperationIsOneControllerCall) {
    AndroidCameraPlugin plugin(engine, Config());
    Havlora::VideoRecorder recorder(engine);
    auto recorderClass = std::make_shared<platform::RecordingJavaClass>("com.havlora.vessa.VideoRecorder");
    auto recorderObject =
        std::make_shared<platform::RecordingJavaClass>("com.havlora.vessa.VideoRecorderImpl");
    recorderClass->Returns("GetNewInstance", platform::JavaValue::Object(recorderObject));
    bridge->RegisterClass(recorderClass);
    // Init fetches the recorder's Java object, which RegisterVideoRecorder later passes to the
    // controller.
    recorder.Init();
    Take();

    plugin.StartCamera();
    plugin.StartDetection();
    plugin.SetToothbrushModel(Model::Addon_Ulvo_V2);
    plugin.SendNewBrushingObjective(Havlora::ToothbrushPosition::CENTER);
    plugin.UpdateFrame();
    plugin.StopDetection();
    plugin.StopCamera();
    // These two calls leave no line in the expected trace: ten operations are made, eight reach
    // Java.
    plugin.StartRecording("ignored.mp4");
    plugin.StopRecording();
    plugin.RegisterVideoRecorder(recorder);

    EXPECT_EQ(Take(), (std::vector<std::string>{
                          "CameraControllerImpl.StartCamera",
                          "CameraControllerImpl.StartDetection",
                          "CameraControllerImpl.SetToothbrushModel 16",
                          "CameraControllerImpl.UpdateGameHint 4",
                          "CameraControllerImpl.UpdateCamera",
                          "CameraControllerImpl.StopDetection",
                          "CameraControllerImpl.StopCamera",
                          "CameraControllerImpl.AddVideoRecorder <com.havlora.vessa.VideoRecorderImpl>",
                      }));
}

TEST_F(AndroidCameraPluginTest, TheTextureIsAskedForOnceAndLiesSideways) {
    AndroidCameraPlugin plugin(engine, Config());
    Take();

    auto& wrapper = plugin.GetTexture();
    EXPECT_EQ(Take(), (std::vector<std::string>{
                          "CameraControllerImpl.GetCameraTexture",
                          "CameraControllerImpl.CameraOrientation",
                          "CameraTexture.GetTextureWidth",
                          "CameraTexture.GetTextureHeight",
                      }));
    // The controller reports 1280 x 720 with an orientation of 270 degrees, so width and height
    // are swapped to 720 x 1280.
    EXPECT_EQ(wrapper.GetWebcamResolution(), (Havlora::WebcamResolution{720, 1280, 0}));
    EXPECT_EQ(wrapper.Rotation(), 270);
    EXPECT_TRUE(wrapper.Flipped());

    // A second request returns the same wrapper without asking Java again.
    EXPECT_EQ(&plugin.GetTexture(), &wrapper);
    EXPECT_TRUE(Take().empty());

    // The controller's own texture, found by its number, once.
    EXPECT_EQ(wrapper.MainTexture(), preview);
    // The texture number and size are read on the first MainTexture call only; the repeat below
    // must leave the trace empty.
    EXPECT_EQ(Take(), (std::vector<std::string>{"CameraTexture.GetTextureID", "CameraTexture.GetTextureWidth",
                                                "CameraTexture.GetTextureHeight"}));
    EXPECT_EQ(wrapper.MainTexture(), preview);
    EXPECT_TRUE(Take().empty());
}

TEST_F(AndroidCameraPluginTest, AMissingTextureObjectReadsAsNothing) {
    controller->Returns("GetCameraTexture", nullptr);
    AndroidCameraPlugin plugin(engine, Config());

    auto& wrapper = plugin.GetTexture();
    // A null Java texture gives a zero resolution and no picture instead of an exception, and the
    // fake texture object is never called.
    EXPECT_EQ(wrapper.GetWebcamResolution(), (Havlora::WebcamResolution{0, 0, 0}));
    EXPECT_EQ(wrapper.MainTexture(), nullptr);
    EXPECT_TRUE(texture->Calls().empty());
}

TEST_F(AndroidCameraPluginTest, TheVideoRecorderCallsItsJavaObject) {
    auto recorderClass = std::make_shared<platform::RecordingJavaClass>("com.havlora.vessa.VideoRecorder");
    auto recorderObject =
        std::make_shared<platform::RecordingJavaClass>("com.havlora.vessa.VideoRecorderImpl");
    for (const char* method :
         {"StartRecording", "StopRecording", "SetUserInformation", "StartCoach", "NotifyNewCoachPass"}) {
        recorderObject->Returns(method);
    }
    bridge->RegisterClass(recorderClass);
    Havlora::VideoRecorder recorder(engine);

    // Without Init there is no Java object to call, so this throws before anything reaches the
    // recorder.
    EXPECT_THROW(recorder.StartRecording("early.mp4"), std::logic_error);
    recorderClass->Throws("GetNewInstance", "java.lang.RuntimeException: busy");
    EXPECT_THROW(recorder.Init(), platform::JavaException);
    // The handle is closed even though GetNewInstance threw.
    EXPECT_EQ(bridge->OpenClassHandles(), 0u);

    // Replaces the scripted exception, so the same recorder can be initialised after a failed
    // attempt.
    recorderClass->Returns("GetNewInstance", platform::JavaValue::Object(recorderObject));
    // Drops the failed GetNewInstance from the trace, so that only the successful one is compared.
    Take();
    recorder.Init();
    recorder.StartRecording("brushing.mp4");
    recorder.SetUserInformation(7, u'L');
    recorder.StartCoach(5, 120);
    recorder.NotifyNewCoachPass(static_cast<Havlora::UlvoToothbrushZone>(3));
    recorder.StopRecording();
    EXPECT_EQ(Take(), (std::vector<std::string>{
                          "VideoRecorder.GetNewInstance <android.app.Activity>",
                          "VideoRecorderImpl.StartRecording brushing.mp4",
                          "VideoRecorderImpl.SetUserInformation 7 L",
                          "VideoRecorderImpl.StartCoach 5 120",
                          "VideoRecorderImpl.NotifyNewCoachPass 3",
                          "VideoRecorderImpl.StopRecording",
                      }));
    // Call 1 is SetUserInformation, because the early StartRecording never got here. The trace
    // would print L for a string as well, so the type is checked separately.
    EXPECT_EQ(recorderObject->Calls()[1].arguments[1].TypeName(), "char");
}

} // namespace
