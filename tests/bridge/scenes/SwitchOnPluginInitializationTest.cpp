#include "bridge/scenes/SwitchOnPluginInitialization.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bridge/backend/HavloraBackendConnector.h"
#include "bridge/backend/ScriptedBackend.h"
#include "bridge/profiles/RecordingPictureLoader.h"
#include "core/logging/Logger.h"
#include "core/scenes/SceneCameraStandIn.h"
#include "core/scenes/SceneUtils.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"

namespace {

using scenes_test::SceneCameraStandIn;
using TovixCore::SceneUtils;
using TovixCore::SwitchOnPluginInitialization;

// The start-up scene holds the switch; the launcher, the camera renderer and the backend
// connector live across loads, as the app's do.
class SwitchOnPluginInitializationTest : public ::testing::Test {
protected:
    SwitchOnPluginInitializationTest() {
        // The builder runs when the scene is loaded, not here, so it reads ignoreBackend as it is
        // at that time.
        engine.Scenes().Register("Startup", [this](engine::Scene& scene) {
            switcher = &scene.CreateObject("Switch").AddComponent<SwitchOnPluginInitialization>(
                "Menu", ignoreBackend);
        });
        engine.Scenes().Register("Menu", [](engine::Scene& scene) { scene.CreateObject("Menu root"); });
        auto& launcher = engine.CreateObject("Launcher");
        engine.Scenes().KeepAcrossLoads(launcher);
        launcher.AddComponent<SceneUtils>();
    }

    void StartUp(bool ignore) {
        // Must be set before Load, which builds the switch with this value.
        ignoreBackend = ignore;
        engine.Scenes().Load("Startup");
    }

    SceneCameraStandIn& AddCamera() {
        auto& object = engine.CreateObject("Camera");
        engine.Scenes().KeepAcrossLoads(object);
        auto& camera = object.AddComponent<SceneCameraStandIn>();
        camera.Register();
        stops = camera.onCameraStop.Connect([this] { ++cameraStops; });
        return camera;
    }

    // A local profile is enough for the switch to see the backend side as ready.
    void HoldAProfile() { connector->CreateLocalProfile("Ada", "6"); }

    std::string Active() { return engine.Scenes().Active().Name(); }

    // The members depend on each other in this order: the loader goes into the factory, engine and
    // factory into the backend, and factory, backend and logger into the connector. Reordering
    // them would pass on members not yet built.
    engine::Engine engine;
    bool ignoreBackend = false;
    // Belongs to the Startup scene, so tests use it only before Menu becomes active.
    SwitchOnPluginInitialization* switcher = nullptr;
    int cameraStops = 0;
    engine::Subscription stops;
    std::shared_ptr<Havlora::Logger> logger = std::make_shared<Havlora::Logger>();
    std::shared_ptr<profile_test::RecordingPictureLoader> loader =
        std::make_shared<profile_test::RecordingPictureLoader>();
    std::shared_ptr<Havlora::ProfileFactory> factory = std::make_shared<Havlora::ProfileFactory>(loader);
    std::shared_ptr<backend_test::ScriptedBackend> backend =
        std::make_shared<backend_test::ScriptedBackend>(engine, factory);
    std::shared_ptr<HavloraBackendConnector> connector =
        std::make_shared<HavloraBackendConnector>(factory, backend, logger);
};

TEST_F(SwitchOnPluginInitializationTest,
       WaitsForTheRendererAndTheBackendThenLaunchesAtTheFirstFrameBothAreReady) {
    StartUp(false);
    engine.Run(3, 0.1f);
    EXPECT_EQ(Active(), "Startup") << "no renderer yet";

    SceneCameraStandIn& camera = AddCamera();
    engine.Run(3, 0.1f);
    EXPECT_EQ(Active(), "Startup") << "the renderer is not initialized";

    camera.initialized = true;
    engine.Run(3, 0.1f);
    EXPECT_EQ(Active(), "Startup") << "no backend profile is held";
    // An empty name shows that no launch has even begun, which the active scene alone could not
    // tell.
    EXPECT_EQ(SceneUtils::LatestScene(), "");

    HoldAProfile();
    engine.Tick(0.1f);
    EXPECT_EQ(SceneUtils::LatestScene(), "Startup") << "launched in the first frame both were ready";
    EXPECT_EQ(cameraStops, 1);
    EXPECT_EQ(Active(), "Startup");
    engine.Tick(0.1f);
    EXPECT_EQ(Active(), "Menu");
    // Further frames would raise the stop count if the switch launched again.
    engine.Run(3, 0.1f);
    EXPECT_EQ(cameraStops, 1) << "one launch, whose repeats were dropped";
}

TEST_F(SwitchOnPluginInitializationTest, IgnoringTheBackendLaunchesOnceTheRendererIsInitialized) {
    StartUp(true);
    SceneCameraStandIn& camera = AddCamera();
    engine.Run(2, 0.1f);
    EXPECT_EQ(Active(), "Startup");
    camera.initialized = true;
    engine.Run(2, 0.1f);
    EXPECT_EQ(Active(), "Menu");
    // Confirms that Menu was reached with no backend connection.
    EXPECT_FALSE(connector->IsConnected());
}

TEST_F(SwitchOnPluginInitializationTest,
       ForceLaunchBeforeTheRendererIsReadyLaunchesAtTheFirstEndOfFrameItIs) {
    StartUp(false);
    SceneCameraStandIn& camera = AddCamera();
    // The renderer is not ready, so the request has to be kept until it is.
    switcher->ForceLaunch();
    engine.Run(3, 0.1f);
    EXPECT_EQ(SceneUtils::LatestScene(), "") << "not before the renderer is initialized";

    // Makes the renderer ready during Update and notes whether a launch had begun by then. An
    // empty name here and "Startup" after the same tick place the launch later in that frame.
    struct Initializer : engine::Component {
        SceneCameraStandIn* camera = nullptr;
        std::string* latestAtUpdate = nullptr;
        void Update() override {
            camera->initialized = true;
            *latestAtUpdate = SceneUtils::LatestScene();
        }
    };
    // A value that LatestScene would not give, so the check below also fails if Update never ran.
    std::string latestAtUpdate = "unset";
    auto& initializer = engine.CreateObject("Initializer").AddComponent<Initializer>();
    initializer.camera = &camera;
    initializer.latestAtUpdate = &latestAtUpdate;
    engine.Tick(0.1f);
    EXPECT_EQ(latestAtUpdate, "") << "the switch's own check still waits for the backend";
    EXPECT_EQ(SceneUtils::LatestScene(), "Startup") << "launched at the end of the frame it became ready";
    engine.Tick(0.1f);
    EXPECT_EQ(Active(), "Menu");
    EXPECT_FALSE(connector->IsConnected());
}

TEST_F(SwitchOnPluginInitializationTest, ForceLaunchWithAReadyRendererLaunchesAtOnce) {
    StartUp(false);
    AddCamera().initialized = true;
    // The renderer is ready in this frame, but no profile is held, so the launch is left to
    // ForceLaunch.
    engine.Tick(0.1f);
    switcher->ForceLaunch();
    // Checked before another tick: with a ready renderer the forced launch begins inside the call,
    // without a profile.
    EXPECT_EQ(SceneUtils::LatestScene(), "Startup");
    EXPECT_EQ(cameraStops, 1);
    engine.Tick(0.1f);
    EXPECT_EQ(Active(), "Menu");
}

TEST_F(SwitchOnPluginInitializationTest, ManualSyncGoesToTheConnector) {
    StartUp(false);
    // Drops calls recorded during start-up, so the count covers only the sync below.
    backend->calls.clear();
    switcher->BackendManualSync();
    EXPECT_EQ(backend->CallCount("ManualSync"), 1);
}

} // namespace
