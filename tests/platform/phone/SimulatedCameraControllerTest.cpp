/*
 * Drives a simulated phone camera through Java-style calls on a bridge and checks the answers, the
 * drawn texture and the messages that come back. The shared fixture puts two components into one
 * engine: one calls UpdateCamera on each tick while switched on, the other records the detection
 * messages delivered to it. A test normally initializes the camera, starts it, starts detection if
 * wanted, and then ticks the engine. A picture is ready in the frame that updates the camera, but
 * its messages arrive one frame later, so frame counting matters in these tests. The last test
 * uses no fixture, because there the phone has to go before the engine.
 */
#include "platform/phone/SimulatedCameraController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/render/ExternalTextures.h"
#include "engine/render/Texture2D.h"
#include "platform/java/JavaBridge.h"
#include "platform/phone/SimulatedPhone.h"

namespace {

using platform::JavaObject;
using platform::JavaValue;
using platform::ScriptedChild;
using platform::SimulatedCameraController;

// The size goes to InitializeCamera and also turns message fractions into pixels, so both uses
// must agree. Across a width of 160, a fraction of 0.5 is pixel 80, or 79 once mirrored.
constexpr std::int32_t kWidth = 160;
constexpr std::int32_t kHeight = 120;

struct Received {
    std::int64_t frame;
    std::string method;
    std::string payload;
};

// Stands where the app's receiver would: keeps every detection message with its frame.
class DetectionLog : public engine::Component {
public:
    std::vector<Received> messages;

    // Hands over what has arrived and leaves the list empty, so the next check sees only messages
    // delivered after this call.
    std::vector<Received> Take() { return std::exchange(messages, {}); }

protected:
    void Awake() override {
        for (const char* name : {"OnFaceDetectionCompletedManaged", "OnROIDetection",
                                 "OnPositionDetectedManaged", "OnBrushBorderState", "OnFrequencyState"}) {
            RegisterMessage(name, [this, name](const std::string& payload) {
                // The frame count is read on delivery, so it is the frame of arrival, not the one
                // in which the camera was updated.
                messages.push_back({GetEngine().GetTime().frameCount, name, payload});
            });
        }
    }
};

// Updates the camera once a frame while on, as the app's renderer does.
class CameraDriver : public engine::Component {
public:
    JavaObject controller;
    bool on = false;

protected:
    // With the flag off no UpdateCamera is made, so neither a new picture nor a new set of
    // messages comes about; tests use this to hold a picture still.
    void Update() override {
        if (on) {
            controller.Call("UpdateCamera");
        }
    }
};

struct SimulatedCamera : ::testing::Test {
    SimulatedCamera() {
        // The name registered here must be that of the object carrying the log, or the log would
        // receive nothing.
        phone.Bridge()
            .FindClass("com.havlora.vessa.wrapper.VessaMessageWrapper")
            .CallStatic("RegisterVessaModuleName", std::string("Receiver"));
        controller = phone.Bridge()
                         .FindClass(SimulatedCameraController::className)
                         .CallStatic<JavaObject>("GetNewInstance");
        // The member initializers have run before this body, so the driver component already
        // exists and only lacks its controller.
        driver.controller = controller;
    }

    JavaValue Activity() const { return JavaValue::Object(phone.Activity()); }
    bool Initialize(std::int32_t modelLength, std::int32_t width, std::int32_t height) {
        return controller.Call<bool>("InitializeCamera", Activity(), modelLength, width, height);
    }
    void Start(bool detection) {
        // ASSERT_TRUE returns from this helper alone: after a refused initialization the driver
        // stays off, while the calling test carries on.
        ASSERT_TRUE(Initialize(4096, kWidth, kHeight));
        controller.Call("StartCamera");
        if (detection) {
            controller.Call("StartDetection");
        }
        driver.on = true;
    }

    // Members are built in this order and destroyed in reverse. The phone takes the engine by
    // reference, and the references below point into objects owned by the phone or the engine, so
    // the engine must stay first.
    engine::Engine engine;
    platform::SimulatedPhone phone{engine};
    SimulatedCameraController& camera = phone.CameraController();
    JavaObject controller;
    DetectionLog& log = engine.CreateObject("Receiver").AddComponent<DetectionLog>();
    CameraDriver& driver = engine.CreateObject("Renderer").AddComponent<CameraDriver>();
};

TEST_F(SimulatedCamera, InitializationNeedsAPositiveSizeAndModelBytes) {
    struct Case {
        std::int32_t modelLength, width, height;
        bool accepted;
    };
    // Each refused case spoils one argument and keeps the others valid. The accepted case stands
    // last, so no refusal is tested on a camera that is already initialized.
    for (const Case& c : {Case{0, 640, 480, false}, Case{-1, 640, 480, false}, Case{4096, 0, 480, false},
                          Case{4096, 640, -480, false}, Case{4096, 640, 480, true}}) {
        EXPECT_EQ(Initialize(c.modelLength, c.width, c.height), c.accepted)
            << c.modelLength << " " << c.width;
        // A refused request is recorded too: after {0, 640, 480} it reads back model length 0 and
        // height 480, while the camera stays uninitialized.
        ASSERT_TRUE(camera.CameraRequest().has_value());
        EXPECT_EQ(camera.CameraRequest()->modelLength, c.modelLength);
        EXPECT_EQ(camera.CameraRequest()->height, c.height);
        EXPECT_EQ(camera.IsCameraInitialized(), c.accepted);
    }
    // A bad value is answered with false, but a bad call throws: here one integer is missing, and
    // below null stands in for the activity although the numbers are all positive.
    EXPECT_THROW(controller.Call<bool>("InitializeCamera", Activity(), 1, 2), platform::JavaException);
    EXPECT_THROW(controller.Call<bool>("InitializeCamera", nullptr, 1, 2, 3), platform::JavaException);

    controller.Call("InitializePlugin", Activity(), std::int32_t{102}, std::string("packedAssets.bin"),
                    std::int64_t{0x7f001234});
    ASSERT_TRUE(camera.PluginSetup().has_value());
    EXPECT_EQ(camera.PluginSetup()->toothbrushModel, 102);
    EXPECT_EQ(camera.PluginSetup()->assetName, "packedAssets.bin");
    EXPECT_EQ(camera.PluginSetup()->modelAddress, 0x7f001234);
    controller.Call("SetToothbrushModel", std::int32_t{27});
    EXPECT_EQ(camera.ToothbrushModel(), 27);
}

TEST_F(SimulatedCamera, TextureObjectAnswersTheRegisteredCameraTexture) {
    // Fetched before there is a size and kept through the test, so its later answers show that it
    // reads the camera's current state instead of a snapshot.
    const auto texture = controller.Call<JavaObject>("GetCameraTexture");
    EXPECT_EQ(texture.Call<std::int32_t>("GetTextureID"), 0) << "no camera size yet";
    EXPECT_EQ(texture.Call<std::int32_t>("GetTextureWidth"), 0);
    EXPECT_EQ(controller.Call<std::int32_t>("CameraOrientation"), 0);

    ASSERT_TRUE(Initialize(4096, 1280, 720));
    // Java's int is signed, so the id crosses the bridge as a signed 32-bit value and is cast back
    // to the registry's unsigned key.
    const auto id = static_cast<std::uint32_t>(texture.Call<std::int32_t>("GetTextureID"));
    EXPECT_NE(id, 0u);
    EXPECT_EQ(texture.Call<std::int32_t>("GetTextureWidth"), 1280);
    EXPECT_EQ(texture.Call<std::int32_t>("GetTextureHeight"), 720);
    const auto found = engine::ExternalTextures::Of(engine).Find(id);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found, camera.Texture());
    EXPECT_FALSE(found->HasMipMap());

    // Asked again with another size: the same texture under the same number.
    ASSERT_TRUE(Initialize(4096, kWidth, kHeight));
    EXPECT_EQ(static_cast<std::uint32_t>(texture.Call<std::int32_t>("GetTextureID")), id);
    // This pointer was looked up before the second initialization. Its width going from 1280 to
    // 160 shows that the texture is resized in place, so existing holders see the new size.
    EXPECT_EQ(found->Width(), kWidth);
    EXPECT_EQ(controller.Call<JavaObject>("GetCameraTexture").Instance(), texture.Instance());
}

TEST_F(SimulatedCamera, FramesAreDrawnOnlyWhileTheCameraRuns) {
    ASSERT_TRUE(Initialize(4096, kWidth, kHeight));
    // UpdateCamera is now called on each tick although StartCamera was not, which shows that the
    // update itself does nothing while the camera is off.
    driver.on = true;
    const auto blank = camera.Texture()->GetPixels32();
    engine.Tick(0.1f);
    engine.Tick(0.1f);
    EXPECT_EQ(camera.FrameCount(), 0);
    EXPECT_EQ(camera.Texture()->GetPixels32(), blank) << "camera off: the picture does not change";

    controller.Call("StartCamera");
    engine.Tick(0.1f);
    engine.Tick(0.1f);
    EXPECT_EQ(camera.FrameCount(), 2);
    EXPECT_NE(camera.Texture()->GetPixels32(), blank);
    // One apply for each drawn frame. The total of 2 also shows that initialization and the two
    // ticks with the camera off added none.
    EXPECT_EQ(camera.Texture()->ApplyCount(), 2);

    // The driver keeps calling, yet the count stays at 2 and the last picture remains; stopping
    // does not blank the texture.
    controller.Call("StopCamera");
    const auto last = camera.Texture()->GetPixels32();
    engine.Tick(0.1f);
    EXPECT_EQ(camera.FrameCount(), 2);
    EXPECT_EQ(camera.Texture()->GetPixels32(), last);
    // Messages trail their camera update by a frame, so this extra tick would let a late one show
    // up before the log is checked.
    engine.Tick(0.1f);
    EXPECT_TRUE(log.messages.empty()) << "no detection was started";
}

TEST_F(SimulatedCamera, DetectionSendsOneSetPerCameraUpdateAtTheNextFrame) {
    Start(false);
    engine.Tick(0.1f);
    engine.Tick(0.1f);
    EXPECT_TRUE(log.Take().empty()) << "detection off";

    controller.Call("StartDetection");
    controller.Call("UpdateGameHint", std::int32_t{2});
    engine.Tick(0.1f); // frame 3 updates the camera; its messages arrive at frame 4
    EXPECT_TRUE(log.messages.empty()) << "nothing inside the frame";
    engine.Tick(0.1f);
    auto messages = log.Take();
    ASSERT_EQ(messages.size(), 5u) << "one set for frame 3, and frame 4's own still to come";
    const std::vector<std::string> order{"OnFaceDetectionCompletedManaged", "OnROIDetection",
                                         "OnPositionDetectedManaged", "OnBrushBorderState",
                                         "OnFrequencyState"};
    for (std::size_t i = 0; i < messages.size(); ++i) {
        EXPECT_EQ(messages[i].method, order[i]);
        // The whole set arrives within a single frame, in the order listed above.
        EXPECT_EQ(messages[i].frame, 4);
    }
    EXPECT_EQ(messages[2].payload, "2");

    // Frame 4 has already updated the camera with hint 2, and that set arrives at frame 5. The
    // changed hint is first used in frame 5 and so shows at frame 6.
    controller.Call("UpdateGameHint", std::int32_t{ScriptedChild::kInactiveZone});
    engine.Tick(0.1f);
    messages = log.Take();
    ASSERT_EQ(messages.size(), 5u);
    EXPECT_EQ(messages[2].payload, "2") << "sent by frame 4, before the hint changed";
    engine.Tick(0.1f);
    messages = log.Take();
    ASSERT_EQ(messages.size(), 5u);
    EXPECT_EQ(messages[2].payload, "4") << "no hint: the child brushes the centre";

    controller.Call("StopDetection");
    engine.Tick(0.1f); // the set of the frame before
    log.Take();
    // Detection stopped after frame 6, whose set came in at frame 7. Frame 8 would bring anything
    // made in frame 7, and must bring nothing.
    engine.Tick(0.1f);
    EXPECT_TRUE(log.messages.empty());
    EXPECT_GT(camera.FrameCount(), 6) << "the camera runs on";
}

TEST_F(SimulatedCamera, ScriptSeesTheEngineClockAndTheHint) {
    std::vector<std::pair<double, std::int32_t>> asked;
    // Records the arguments and passes them on to the default script, so the camera behaves as
    // usual while being observed. It is set before Start, so the first update already goes through
    // it.
    camera.SetChild(ScriptedChild([&](double time, std::int32_t hint) {
        asked.emplace_back(time, hint);
        return ScriptedChild::DefaultScript(time, hint);
    }));
    Start(true);
    engine.Tick(0.25f);
    controller.Call("UpdateGameHint", std::int32_t{3});
    engine.Tick(0.5f);
    ASSERT_EQ(asked.size(), 2u);
    // The script gets the clock with the current tick included: 0.25, then 0.25 + 0.5 = 0.75. Both
    // steps are exact in binary, so no tolerance is needed for float ticks.
    EXPECT_DOUBLE_EQ(asked[0].first, 0.25);
    EXPECT_EQ(asked[0].second, 5);
    EXPECT_DOUBLE_EQ(asked[1].first, 0.75);
    EXPECT_EQ(asked[1].second, 3);
    EXPECT_EQ(camera.LastFrame()->brushZone, 3);
}

// A mask placed from the messages lands on the drawn face: the eyes are where the face message
// says, on a child off centre and leaning.
TEST_F(SimulatedCamera, FacePictureMatchesTheFaceMessage) {
    camera.SetChild(ScriptedChild([](double time, std::int32_t hint) {
        platform::ScriptedChildFrame frame = ScriptedChild::DefaultScript(time, hint);
        // An upright face in the centre would look much the same mirrored. At 0.35 and tilted, a
        // wrong mirror or a wrong turn makes the samples below miss.
        frame.face->centerX = 0.35f;
        frame.face->roll = 20;
        return frame;
    }));
    Start(true);
    engine.Tick(0.1f);
    driver.on = false; // keep this frame's picture
    // Delivers the set made in frame 1. With the driver off the texture still shows frame 1 too,
    // so messages and picture describe the same moment.
    engine.Tick(0.1f);
    const auto messages = log.Take();
    ASSERT_FALSE(messages.empty());
    const auto points = nlohmann::json::parse(messages[0].payload).at("points");
    // The list is flat, with four numbers for each region: x, y, width and height. 44 numbers are
    // therefore 11 regions, and region 4 starts at index 16.
    ASSERT_EQ(points.size(), 44u);
    const auto& texture = *camera.Texture();
    // Takes the colour at the middle of a region's box. With x 0.2 and width 0.1 the middle is
    // 0.25, which is pixel 40 of 160 and, mirrored, 159 - 40 = 119.
    const auto sample = [&](std::size_t region) {
        const float x = points[region * 4].get<float>() + points[region * 4 + 2].get<float>() * 0.5f;
        const float y = points[region * 4 + 1].get<float>() + points[region * 4 + 3].get<float>() * 0.5f;
        // The texture is the camera's mirror picture of what the messages describe.
        const engine::Color32 c = texture.GetPixel32(kWidth - 1 - static_cast<int>(x * kWidth),
                                                     kHeight - 1 - static_cast<int>(y * kHeight));
        return std::array<std::uint8_t, 4>{c.r, c.g, c.b, c.a};
    };
    EXPECT_EQ(sample(4), ScriptedChild::kEye) << "left eye";
    EXPECT_EQ(sample(5), ScriptedChild::kEye) << "right eye";
    EXPECT_EQ(sample(1), ScriptedChild::kSkin) << "nose";
    EXPECT_EQ(sample(2), ScriptedChild::kMouth) << "mouth";
    // A pixel on the picture's edge has the background's red value, so the matches above do not
    // come from one colour filling everything.
    EXPECT_EQ(texture.GetPixel32(0, kHeight / 2).r, ScriptedChild::kBackground[0]);
}

// A portrait screen stretches the landscape picture: filmed for the shape it is shown at, the
// face keeps its shape there, and the messages still describe the picture.
TEST_F(SimulatedCamera, APictureShownStretchedIsFilmedForItsShownShape) {
    constexpr float kShown = 9.0f / 16.0f;
    EXPECT_THROW(camera.SetShownAspect(-1), std::invalid_argument);
    // Set before Start, so the very first frame is already filmed for this shape.
    camera.SetShownAspect(kShown);
    Start(true);
    engine.Tick(0.1f);
    driver.on = false;
    engine.Tick(0.1f);
    const auto messages = log.Take();
    ASSERT_FALSE(messages.empty());
    const auto points = nlohmann::json::parse(messages[0].payload).at("points");
    const std::size_t head = static_cast<std::size_t>(platform::FaceRegion::Head) * 4;
    // Width and height are fractions of the picture, so their ratio must be scaled by the shown
    // aspect. A box 0.4 wide and 0.3 high appears as 0.4 * 0.5625 / 0.3 = 0.75.
    EXPECT_NEAR(points[head + 2].get<float>() * kShown / points[head + 3].get<float>(),
                platform::ScriptedFace::kHeadAspect, 1e-3f);
    const auto& texture = *camera.Texture();
    // The eyes are sampled with plain picture fractions and no shown aspect, because the messages
    // describe the picture as filmed, not as stretched.
    for (std::size_t eye : {4u, 5u}) {
        const float x = points[eye * 4].get<float>() + points[eye * 4 + 2].get<float>() * 0.5f;
        const float y = points[eye * 4 + 1].get<float>() + points[eye * 4 + 3].get<float>() * 0.5f;
        const engine::Color32 c = texture.GetPixel32(kWidth - 1 - static_cast<int>(x * kWidth),
                                                     kHeight - 1 - static_cast<int>(y * kHeight));
        EXPECT_EQ((std::array<std::uint8_t, 4>{c.r, c.g, c.b, c.a}), ScriptedChild::kEye) << eye;
    }
}

TEST(SimulatedCameraLifetime, GoingAwayThePhoneTakesTheTextureOutOfTheRegistry) {
    engine::Engine engine;
    // Declared outside the block so that the Java handle outlives the phone; the id is kept
    // outside for the same reason.
    JavaObject controller;
    std::uint32_t id = 0;
    {
        platform::SimulatedPhone phone(engine);
        controller = phone.Bridge()
                         .FindClass(SimulatedCameraController::className)
                         .CallStatic<JavaObject>("GetNewInstance");
        ASSERT_TRUE(controller.Call<bool>("InitializeCamera", JavaValue::Object(phone.Activity()),
                                          std::int32_t{1}, std::int32_t{8}, std::int32_t{8}));
        id = phone.CameraController().TextureId();
        controller.Call("StartCamera");
    }
    EXPECT_EQ(engine::ExternalTextures::Of(engine).Find(id), nullptr);
    controller.Call("UpdateCamera"); // the app may still hold it: it answers, and does nothing
    // An id of 0 is also what the texture object answers before the camera has a size.
    EXPECT_EQ(controller.Call<JavaObject>("GetCameraTexture").Call<std::int32_t>("GetTextureID"), 0);
}

} // namespace
