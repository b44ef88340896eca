/*
 * Tests the camera renderer from shader settings up to the displays that show its picture. The
 * first tests put a hand-made plug-in under GenericWebcamRenderer to pin down turn and mirror; the
 * later ones run WebcamRenderer over a recording Java controller and check the exact calls it
 * receives. A renderer wakes when added and makes its plug-in on the first tick, after which
 * displays start it, draw from it each frame and follow its play and stop events. Those events are
 * static, so a listener needs no particular renderer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bridge/camera/CameraFake.h"
#include "bridge/camera/DisplayWebcamRenderer.h"
#include "bridge/camera/GenericWebcamRenderer.h"
#include "bridge/camera/VideoRecorder.h"
#include "bridge/camera/WebcamRenderer.h"
#include "bridge/camera/WebcamRotationShader.h"
#include "core/scenes/SceneUtils.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RawImage.h"
#include "platform/permissions/IRuntimePermissions.h"

namespace {

using Havlora::DisplayWebcamRenderer;
using Havlora::GenericWebcamRenderer;
using Havlora::WebcamRenderer;
using RendererType = DisplayWebcamRenderer::RendererType;

constexpr float kFrame = 1.0f / 30.0f;

// What the camera events said, in order.
struct CameraEvents {
    // Declared before the subscriptions, whose callbacks write into it: it is built before they
    // connect and destroyed after them. The callbacks hold `this`, so the object must stay where
    // it was made.
    std::vector<std::string> heard;
    engine::Subscription play =
        GenericWebcamRenderer::OnCameraPlay.Connect([this] { heard.push_back("play"); });
    engine::Subscription stop =
        GenericWebcamRenderer::OnCameraStop.Connect([this] { heard.push_back("stop"); });

    // Empties the list as it returns it, so each check sees what was heard since the previous one.
    std::vector<std::string> Take() { return std::exchange(heard, {}); }
};

// A camera plug-in that only counts, over a preview of the test's choosing.
struct FakeTexture : Havlora::GenericCameraTextureWrapper {
    // These defaults are the case traced by the upright test: a 3 x 2 picture, turned by 270 and
    // mirrored. The texture starts out null, meaning no picture yet.
    Havlora::WebcamResolution resolution{3, 2, 0};
    int rotation = 270;
    bool flipped = true;
    std::shared_ptr<engine::Texture2D> texture;

    Havlora::WebcamResolution GetWebcamResolution() const override { return resolution; }
    void SetWebcamResolution(Havlora::WebcamResolution value) override { resolution = value; }
    std::int32_t Rotation() const override { return rotation; }
    bool Flipped() const override { return flipped; }
    std::shared_ptr<engine::Texture2D> MainTexture() override { return texture; }
};

struct FakePlugin : Havlora::GenericCameraPluginWrapper {
    explicit FakePlugin(std::shared_ptr<FakeTexture> preview)
        : GenericCameraPluginWrapper(Havlora::WebcamRendererConfig{}), texture(std::move(preview)) {}
    void StartCamera() override {}
    void StopCamera() override {}
    void SendNewBrushingObjective(Havlora::ToothbrushPosition) override {}
    Havlora::GenericCameraTextureWrapper& GetTexture() override { return *texture; }
    // Counts frame requests even while the preview has no texture.
    void UpdateFrame() override { ++frames; }

    std::shared_ptr<FakeTexture> texture;
    int frames = 0;
};

struct FakeRenderer : GenericWebcamRenderer {
    explicit FakeRenderer(std::shared_ptr<FakeTexture> preview) : texture(std::move(preview)) {
        // Set in the constructor so that the configuration is there before the first tick
        // initialises the renderer.
        Config = std::make_shared<Havlora::WebcamRendererConfig>();
    }
    // Called by the base during the first tick; the plug-in shares the test's preview, so changes
    // made to it later are seen by the renderer.
    void InitializePlugin() override { CameraPluginWrapper_ = std::make_unique<FakePlugin>(texture); }
    // Valid once InitializePlugin has run; before that there is no wrapper to dereference.
    FakePlugin& Plugin() const { return static_cast<FakePlugin&>(*CameraPluginWrapper()); }

    std::shared_ptr<FakeTexture> texture;
};

TEST(WebcamRendererShader, TheWrappersTurnAndMirrorReachTheShader) {
    struct Case {
        int rotation;
        bool flipped;
        float flip;
    };
    // The shader's flip value is the opposite of the wrapper's flag: flipped gives 0, not flipped
    // gives 1. The angle changes sign, so 270 becomes a rotation by -270. Each case gets a new
    // engine so that no material carries over.
    for (const Case& c : {Case{270, true, 0.0f}, Case{270, false, 1.0f}, Case{90, true, 0.0f}}) {
        engine::Engine engine;
        auto preview = std::make_shared<FakeTexture>();
        preview->rotation = c.rotation;
        preview->flipped = c.flipped;
        auto& renderer = engine.CreateObject("Camera").AddComponent<FakeRenderer>(preview);
        engine.Tick(kFrame);
        ASSERT_TRUE(renderer.IsInitialized());

        // The preview has no texture here, yet turn and mirror still reach the shader.
        renderer.ExternalTextureUpdate();
        EXPECT_EQ(renderer.WebcamShader->GetMatrix(Havlora::WebcamRotationShader::kRotation),
                  engine::Matrix4x4::RotationZ(static_cast<float>(-c.rotation)));
        EXPECT_EQ(renderer.WebcamShader->GetFloat(Havlora::WebcamRotationShader::kFlip), c.flip);
    }
}

TEST(WebcamRendererShader, EachFrameDrawsThePreviewUprightIntoTheDisplayTexture) {
    engine::Engine engine;
    auto preview = std::make_shared<FakeTexture>();
    auto& renderer = engine.CreateObject("Camera").AddComponent<FakeRenderer>(preview);
    engine.Tick(kFrame);
    ASSERT_TRUE(renderer.IsInitialized());
    // The quarter turn swaps the sides: a 3 x 2 preview needs a display of 2 x 3.
    ASSERT_EQ(renderer.DisplayTexture()->Width(), 2);
    ASSERT_EQ(renderer.DisplayTexture()->Height(), 3);
    EXPECT_EQ(renderer.DisplayTexture()->Format(), engine::TextureFormat::ARGB32);

    // Nothing to draw yet: the frame update runs, the display keeps its pixels.
    renderer.ExternalTextureUpdate();
    EXPECT_EQ(renderer.Plugin().frames, 1);

    // Top row first: 1 2 3 over 4 5 6 (red channel).
    preview->texture = std::make_shared<engine::Texture2D>(3, 2, engine::TextureFormat::RGBA32, false);
    // Pixel rows are stored bottom first, so 4 5 6 leads the list although it is the lower row.
    const std::vector<engine::Color32> pixels = {{4, 0, 0, 255}, {5, 0, 0, 255}, {6, 0, 0, 255},
                                                 {1, 0, 0, 255}, {2, 0, 0, 255}, {3, 0, 0, 255}};
    preview->texture->SetPixels32(pixels);
    renderer.ExternalTextureUpdate();
    std::vector<int> topFirst;
    // Reads from y = 2 down to 0 to list the rows as they are seen.
    for (int y = 2; y >= 0; --y) {
        for (int x = 0; x < 2; ++x) {
            topFirst.push_back(renderer.DisplayTexture()->GetPixel32(x, y).r);
        }
    }
    // Mirrored, then a quarter turn clockwise: the right column, bottom up, becomes the top row.
    EXPECT_EQ(topFirst, (std::vector<int>{6, 3, 5, 2, 4, 1}));
}

#if !TOVIX_DESKTOP_NATIVE

// Asks nothing of anybody; keeps what was asked.
struct RecordingPermissions : platform::IRuntimePermissions {
    // Answering false makes the renderer ask for the permission.
    bool HasUserAuthorizedPermission(const std::string&) const override { return false; }
    void RequestUserPermissions(const std::vector<std::string>& permissions,
                                platform::PermissionCallbacks) override {
        // The callbacks are dropped, so no answer ever arrives; the renderer initialises on its
        // first tick all the same.
        requested.insert(requested.end(), permissions.begin(), permissions.end());
    }
    std::vector<std::string> requested;
};

// The renderer over the recording controller, driven by frames.
struct RendererSetup : camera_test::CameraFake {
    // The services must be bound before a renderer is made, since waking already uses the screen
    // and asks for the permission. The members bound here are initialised by the time this body
    // runs.
    RendererSetup() {
        engine.Services().Bind<engine::Screen>(screen);
        engine.Services().Bind<platform::IRuntimePermissions>(permissions);
    }

    WebcamRenderer& MakeRenderer(const std::string& name = "WebcamRenderer") {
        auto& renderer = engine.CreateObject(name).AddComponent<WebcamRenderer>();
        // The configuration is shared, not copied, so a test can still change it through `config`
        // before the first tick.
        renderer.Config = config;
        return renderer;
    }

    // A renderer that has started, with the Java calls of its start taken.
    WebcamRenderer& StartedRenderer() {
        auto& renderer = MakeRenderer();
        engine.Tick(kFrame);
        // Take without an object drains the recorded Java calls; events.Take drains the play and
        // stop events. The two lists are separate, and this leaves the events untouched.
        Take();
        return renderer;
    }

    DisplayWebcamRenderer& MakeDisplay(const std::string& name, RendererType type = RendererType::RawImage) {
        auto& object = engine.CreateObject(name);
        // The RawImage goes on before the display, which looks for it when added. Its transparent
        // colour makes the display's change to white visible.
        object.AddComponent<engine::RawImage>().color = engine::Color{0, 0, 0, 0};
        return object.AddComponent<DisplayWebcamRenderer>(type);
    }

    static std::shared_ptr<engine::Texture2D> Shown(const DisplayWebcamRenderer& display) {
        // Null while the camera is stopped, because displays drop the texture on a stop.
        return display.Object().GetComponent<engine::RawImage>()->texture;
    }

    std::shared_ptr<Havlora::WebcamRendererConfig> config =
        std::make_shared<Havlora::WebcamRendererConfig>(Config());
    std::shared_ptr<engine::Screen> screen = std::make_shared<engine::Screen>(720, 1280);
    std::shared_ptr<RecordingPermissions> permissions = std::make_shared<RecordingPermissions>();
    CameraEvents events;
};

// Keeps the setup apart from the fixture, so that a test can also build several fresh setups of
// its own.
struct RendererRun : ::testing::Test, RendererSetup {};

TEST_F(RendererRun, TheFirstToWakeIsTheInstanceAndALaterOneRemovesItself) {
    auto& first = MakeRenderer();
    EXPECT_EQ(WebcamRenderer::Instance(), &first);
    // Both sides are compared as ISceneCamera pointers, since a base part may lie at another
    // address than the whole object.
    EXPECT_EQ(TovixCore::SceneUtils::CameraRenderer().get(), static_cast<TovixCore::ISceneCamera*>(&first));
    EXPECT_EQ(first.Object().OwningScene(), &engine.Scenes().Persistent());
    EXPECT_TRUE(screen->NeverSleeps());
    EXPECT_EQ(permissions->requested, std::vector<std::string>{"android.permission.CAMERA"});
    // Waking claims the instance and asks for the permission; the plug-in waits for the first
    // tick.
    EXPECT_FALSE(first.IsInitialized());
    EXPECT_FALSE(first.LoadCameraOnResume());

    auto& second = MakeRenderer("SecondRenderer");
    // Taken before the tick: the tick destroys the second object, after which the reference
    // `second` must not be used.
    engine::ObjectHandle secondObject = second.Object().Handle();
    engine.Tick(kFrame);
    EXPECT_TRUE(secondObject.expired());
    EXPECT_EQ(WebcamRenderer::Instance(), &first);
    EXPECT_TRUE(first.IsInitialized());
    // One controller and one permission request show that the second renderer did neither before
    // it was removed.
    EXPECT_EQ(controllerClass->CallCount("GetNewInstance"), 1u);
    EXPECT_EQ(permissions->requested.size(), 1u);
}

TEST_F(RendererRun, StartingMakesThePluginAndADisplayTextureOfTheControllersSize) {
    auto& renderer = MakeRenderer();
    // Waking makes no Java call; they begin with the tick.
    EXPECT_TRUE(Take().empty());
    engine.Tick(kFrame);

    ASSERT_TRUE(renderer.IsInitialized());
    auto calls = Take();
    // Must hold before the iterator arithmetic that follows: the last four of the seven calls are
    // compared, and fewer than three would put the start past the end.
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(calls.begin() + 3, calls.end()),
              (std::vector<std::string>{"CameraControllerImpl.GetCameraTexture",
                                        "CameraControllerImpl.CameraOrientation",
                                        "CameraTexture.GetTextureWidth", "CameraTexture.GetTextureHeight"}));
    // The wrapper's size is already swapped, so the display has the controller texture's own.
    EXPECT_EQ(renderer.CameraTextureWrapper()->GetWebcamResolution(),
              (Havlora::WebcamResolution{720, 1280, 0}));
    ASSERT_TRUE(renderer.DisplayTexture());
    // The wrapper reports 720 x 1280 and the renderer swaps the sides once more for its quarter
    // turn, giving 1280 x 720.
    EXPECT_EQ(renderer.DisplayTexture()->Width(), 1280);
    EXPECT_EQ(renderer.DisplayTexture()->Height(), 720);
    EXPECT_EQ(renderer.DisplayTexture()->Depth(), 0);
    EXPECT_EQ(renderer.DisplayTexture()->Format(), engine::TextureFormat::ARGB32);
    EXPECT_FALSE(renderer.IsPlaying());

    engine.Run(3, kFrame);
    // With no display attached, ticks alone never reach the controller.
    EXPECT_TRUE(Take().empty());
}

TEST(WebcamRendererFailures, ACameraThatFailsToInitialiseIsAnErrorAndNeverStarts) {
    struct Case {
        const char* what;
        std::function<void(RendererSetup&)> breakIt;
    };
    // The cases fail at different points: creating the controller, initialising the camera, and
    // loading the model bytes. Each is expected to end in the same state.
    const std::vector<Case> cases = {
        {"GetNewInstance fails",
         [](RendererSetup& run) {
             run.controllerClass->Throws("GetNewInstance", "java.lang.Error: no camera");
         }},
        {"InitializeCamera false",
         [](RendererSetup& run) { run.controller->Returns("InitializeCamera", false); }},
        {"missing model",
         [](RendererSetup& run) {
             run.config->SetAssetPath(Havlora::ObfuscatedPath::ObfuscatePath(
                 "camera/Missing.bytes", Havlora::ObfuscationAsset::key()));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RendererSetup run;
        // The setup is broken before the renderer exists, so that its first tick meets the
        // failure.
        c.breakIt(run);
        std::vector<std::string> errors;
        // Connected ahead of the renderer, so errors from its waking would count towards the
        // single one expected.
        auto reports = run.engine.onReport.Connect([&](engine::Severity severity, const std::string& text) {
            if (severity == engine::Severity::Error) {
                errors.push_back(text);
            }
        });
        auto& renderer = run.MakeRenderer();
        run.engine.Tick(kFrame);

        EXPECT_FALSE(renderer.IsInitialized());
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("WebcamRenderer"), std::string::npos) << errors[0];
        // The plug-in setup comes after the camera's initialisation and must not be reached once
        // that has failed.
        EXPECT_EQ(run.controller->CallCount("InitializePlugin"), 0u);

        run.Take();
        renderer.StartCamera();
        renderer.SendNewBrushingObjective(Havlora::ToothbrushPosition::CENTER);
        renderer.ExternalTextureUpdate();
        EXPECT_FALSE(renderer.IsPlaying());
        EXPECT_TRUE(run.Take().empty());
        // One error came from the failed start, so the three calls above add one between them.
        // None of them reaches the controller.
        EXPECT_EQ(run.log.Errors().size(), 2u);
        // Stopping still tells the listeners.
        renderer.StopCamera();
        EXPECT_EQ(run.events.Take(), std::vector<std::string>{"stop"});
    }
}

TEST_F(RendererRun, StartAndStopDriveTheCameraAndItsDetectionAndTellTheListeners) {
    auto& renderer = StartedRenderer();

    renderer.StartCamera();
    EXPECT_TRUE(renderer.IsPlaying());
    renderer.SendNewBrushingObjective(Havlora::ToothbrushPosition::BAS_DROITE);
    renderer.SetToothbrushModel(Havlora::WebcamRendererConfig::TovixModel::TOVIX_SHOW_A);
    renderer.StopCamera();
    EXPECT_FALSE(renderer.IsPlaying());
    // The stop is not skipped for a stopped camera: the controller gets both stop calls again and
    // the listeners a second stop.
    renderer.StopCamera(); // told again, even when stopped
    renderer.StartDetection();
    renderer.StopDetection();

    // Starting turns the camera on before the detection, and stopping takes them down in reverse.
    // BAS_DROITE travels as 3 and TOVIX_SHOW_A as 27.
    EXPECT_EQ(Take(), (std::vector<std::string>{
                          "CameraControllerImpl.StartCamera",
                          "CameraControllerImpl.StartDetection",
                          "CameraControllerImpl.UpdateGameHint 3",
                          "CameraControllerImpl.SetToothbrushModel 27",
                          "CameraControllerImpl.StopDetection",
                          "CameraControllerImpl.StopCamera",
                          "CameraControllerImpl.StopDetection",
                          "CameraControllerImpl.StopCamera",
                          "CameraControllerImpl.StartDetection",
                          "CameraControllerImpl.StopDetection",
                      }));
    // Starting and stopping the detection alone raises no event, so the list ends with the two
    // stops.
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"play", "stop", "stop"}));
    // The configuration keeps its model: the secret menu changes both.
    EXPECT_EQ(config->ToothbrushModel(), Havlora::WebcamRendererConfig::TovixModel::PELLMOR_ADDON_V3_PRODUCT);
}

TEST_F(RendererRun, AVideoRecorderIsAttachedToTheAndroidController) {
    auto& renderer = StartedRenderer();
    auto recorderClass = std::make_shared<platform::RecordingJavaClass>("com.havlora.vessa.VideoRecorder");
    auto recorderObject =
        std::make_shared<platform::RecordingJavaClass>("com.havlora.vessa.VideoRecorderImpl");
    recorderClass->Returns("GetNewInstance", platform::JavaValue::Object(recorderObject));
    // The class has to be registered before Init, which obtains the recorder object through
    // GetNewInstance.
    bridge->RegisterClass(recorderClass);
    Havlora::VideoRecorder recorder(engine);
    recorder.Init();
    Take();

    // The controller receives the recorder's Java object itself, as its name in the recorded call
    // shows.
    renderer.RegisterVideoRecorder(recorder);
    EXPECT_EQ(Take(), std::vector<std::string>{
                          "CameraControllerImpl.AddVideoRecorder <com.havlora.vessa.VideoRecorderImpl>"});
}

TEST_F(RendererRun, FocusStopsAPlayingCameraAndBringsItBack) {
    auto& renderer = StartedRenderer();
    auto& display = MakeDisplay("Preview");
    // Adding the display has already started the camera.
    ASSERT_TRUE(renderer.IsPlaying());
    events.Take();

    // Losing the focus stores in LoadCameraOnResume whether the camera was playing, then stops it;
    // regaining the focus restarts it when that flag is set.
    engine.SetApplicationFocus(false);
    EXPECT_FALSE(renderer.IsPlaying());
    EXPECT_TRUE(renderer.LoadCameraOnResume());
    EXPECT_EQ(Shown(display), nullptr);
    engine.SetApplicationFocus(true);
    EXPECT_TRUE(renderer.IsPlaying());
    EXPECT_TRUE(renderer.LoadCameraOnResume()); // not cleared by the restart
    EXPECT_EQ(Shown(display), renderer.DisplayTexture());
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"stop", "play"}));

    // Stopped when the focus goes: stays stopped.
    renderer.StopCamera();
    engine.SetApplicationFocus(false);
    // The flag is written anew at each loss of focus, so the true left from the first round does
    // not restart a camera that was stopped by hand.
    EXPECT_FALSE(renderer.LoadCameraOnResume());
    engine.SetApplicationFocus(true);
    EXPECT_FALSE(renderer.IsPlaying());
    EXPECT_EQ(events.Take(), std::vector<std::string>{"stop"});

    renderer.StartCamera();
    Take();
    // Quitting a playing camera shuts it down in the usual order, detection first.
    engine.Quit();
    EXPECT_FALSE(renderer.IsPlaying());
    EXPECT_EQ(Take(), (std::vector<std::string>{"CameraControllerImpl.StopDetection",
                                                "CameraControllerImpl.StopCamera"}));
}

TEST_F(RendererRun, ADisplayPlaysTheCameraAndShowsEachFrame) {
    auto& renderer = StartedRenderer();
    auto& display = MakeDisplay("Preview");

    EXPECT_TRUE(renderer.IsPlaying());
    EXPECT_EQ(events.Take(), std::vector<std::string>{"play"});
    EXPECT_EQ(Shown(display), renderer.DisplayTexture());
    EXPECT_EQ(display.Object().GetComponent<engine::RawImage>()->color, engine::Color::White());

    // Marks the controller's texture after the display has attached, so the mark can reach the
    // display texture only through the next tick's draw.
    preview->SetPixel(5, 7, engine::Color{0, 1, 0, 1});
    Take();
    engine.Tick(kFrame);
    EXPECT_EQ(controller->CallCount("UpdateCamera"), 1u);
    // What the webcam shader makes of the controller's texture, this frame.
    engine::RenderTexture expected(1280, 720, 0);
    Havlora::WebcamRotationShader::Sample(*preview, expected, *renderer.WebcamShader);
    EXPECT_EQ(renderer.DisplayTexture()->GetRawData().size(), expected.GetRawData().size());
    EXPECT_TRUE(std::equal(expected.GetRawData().begin(), expected.GetRawData().end(),
                           renderer.DisplayTexture()->GetRawData().begin()));
    // Guards the comparison above, which two blank pictures would also pass.
    EXPECT_NE(renderer.DisplayTexture()->GetPixels32(), std::vector<engine::Color32>(1280 * 720));
}

TEST_F(RendererRun, DisplaysFollowEveryStopAndRestartOfTheSharedCamera) {
    auto& renderer = StartedRenderer();
    auto& first = MakeDisplay("First");
    auto& second = MakeDisplay("Second");
    // The second display starts a camera that is already playing, and the play event is raised
    // again.
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"play", "play"}));
    EXPECT_EQ(Shown(first), renderer.DisplayTexture());
    EXPECT_EQ(Shown(second), renderer.DisplayTexture());

    // Each enabled display draws the preview once per frame.
    engine.Run(2, kFrame);
    // 2 ticks times 2 displays make 4 calls.
    EXPECT_EQ(controller->CallCount("UpdateCamera"), 4u);

    renderer.StopCamera();
    EXPECT_EQ(Shown(first), nullptr);
    EXPECT_EQ(Shown(second), nullptr);
    renderer.StartCamera();
    EXPECT_EQ(Shown(first), renderer.DisplayTexture());
    EXPECT_EQ(Shown(second), renderer.DisplayTexture());

    // Disabling one stops the camera for both; the other shows nothing until it plays again.
    first.SetEnabled(false);
    EXPECT_FALSE(renderer.IsPlaying());
    EXPECT_EQ(Shown(first), nullptr);
    EXPECT_EQ(Shown(second), nullptr);
    Take();
    engine.Tick(kFrame);
    // CallCount is not reset by Take: the earlier 4 plus 1 from the second display, which keeps
    // asking for frames although the camera is stopped.
    EXPECT_EQ(controller->CallCount("UpdateCamera"), 5u);

    // Enabling the first display restarts the camera, and the play event gives the second its
    // texture back.
    first.SetEnabled(true);
    EXPECT_TRUE(renderer.IsPlaying());
    EXPECT_EQ(Shown(first), renderer.DisplayTexture());
    EXPECT_EQ(Shown(second), renderer.DisplayTexture());
    // The disabled display did not listen meanwhile: one attach each, no doubles.
    events.Take();
    renderer.StopCamera();
    EXPECT_EQ(events.Take(), std::vector<std::string>{"stop"});
    EXPECT_EQ(Shown(second), nullptr);
}

TEST_F(RendererRun, EachDisplayKindShowsTheTextureOnItsOwnComponent) {
    auto& renderer = StartedRenderer();

    auto& spriteObject = engine.CreateObject("Sprite");
    auto& sprite = spriteObject.AddComponent<engine::SpriteRenderer>();
    // The sprite is added first and given no material by the test; the display shows the texture
    // through the sprite's material, so one must exist by then.
    spriteObject.AddComponent<DisplayWebcamRenderer>(RendererType::SpriteRenderer);
    ASSERT_TRUE(sprite.material);
    EXPECT_EQ(sprite.material->MainTexture(), renderer.DisplayTexture());

    // The renderer kind uses whichever renderer the object has, and its material.
    auto& meshObject = engine.CreateObject("Mesh");
    auto& mesh = meshObject.AddComponent<engine::SpriteRenderer>();
    auto material = std::make_shared<engine::Material>();
    // The test keeps its own pointer to the material, so it sees the texture arrive and go away
    // again on the very material that was assigned.
    mesh.material = material;
    auto& meshDisplay = meshObject.AddComponent<DisplayWebcamRenderer>(RendererType::Renderer);
    EXPECT_EQ(material->MainTexture(), renderer.DisplayTexture());
    meshDisplay.SetEnabled(false);
    EXPECT_EQ(material->MainTexture(), nullptr);

    // A display without its component says so and changes nothing.
    engine.CreateObject("Bare").AddComponent<DisplayWebcamRenderer>(RendererType::RawImage);
    // The report is looked up as the last error, and the check for an empty list must precede
    // back().
    const auto errors = log.Errors();
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("Bare is trying to access a null component of type RawImage"),
              std::string::npos)
        << errors.back();
}

#endif

} // namespace
