/*
 * Drives launches through the static SceneUtils calls on a running engine and checks which scene
 * ends up active, what LatestScene reports and when the camera stops. A launch call stops the
 * camera and records the scene being left, while the load itself is completed by a later
 * engine.Tick, so tests look at the state both between the two and afterwards. Camera stops and
 * finished loads are written to one shared log in the order they happen. The launcher and the
 * camera come from the fixture, and a test that needs one of them missing destroys it first.
 */
#include "core/scenes/SceneUtils.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "SceneCameraStandIn.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"

namespace {

using engine::LoadSceneMode;
using scenes_test::SceneCameraStandIn;
using TovixCore::SceneUtils;
using Lines = std::vector<std::string>;

// Four scenes in the build, the start-up one loaded, a launcher kept across loads and a camera
// renderer that reports each stop with the scene active at that moment.
class SceneUtilsTest : public ::testing::Test {
protected:
    // The launcher and the camera are kept across loads because a launch replaces the open scenes
    // and would take them along. The handlers are connected last, so loading Startup leaves no
    // line and a test begins with an empty log.
    SceneUtilsTest() {
        // The order of this list fixes the build indexes: Startup 0, Menu 1, Game 2, Overlay 3.
        // The tests that launch by number depend on it.
        for (const char* name : {"Startup", "Menu", "Game", "Overlay"}) {
            engine.Scenes().Register(
                name, [name](engine::Scene& scene) { scene.CreateObject(std::string(name) + " root"); });
        }
        engine.Scenes().Load("Startup");
        auto& launcher = engine.CreateObject("Launcher");
        engine.Scenes().KeepAcrossLoads(launcher);
        utils = &launcher.AddComponent<SceneUtils>();
        auto& cameraObject = engine.CreateObject("Camera");
        engine.Scenes().KeepAcrossLoads(cameraObject);
        camera = &cameraObject.AddComponent<SceneCameraStandIn>();
        camera->Register();
        stops = camera->onCameraStop.Connect([this] { log.push_back("camera stopped in " + Active()); });
        loads = engine.Scenes().sceneLoaded.Connect(
            [this](engine::Scene& scene, LoadSceneMode) { log.push_back("loaded " + scene.Name()); });
    }

    std::string Active() { return engine.Scenes().Active().Name(); }

    engine::Engine engine;
    SceneUtils* utils = nullptr;
    SceneCameraStandIn* camera = nullptr;
    Lines log;
    // Declared after engine and log, so the subscriptions are destroyed before the objects their
    // handlers use.
    engine::Subscription stops;
    engine::Subscription loads;
};

TEST_F(SceneUtilsTest, TheFirstLauncherIsTheInstance) {
    EXPECT_EQ(SceneUtils::Instance(), utils);
    auto& later = engine.CreateObject("Later launcher").AddComponent<SceneUtils>();
    EXPECT_EQ(SceneUtils::Instance(), utils) << "a later copy does not replace it";
    EXPECT_FALSE(later.IsDestroyed()) << "nor does it remove itself";
    EXPECT_EQ(SceneUtils::LatestScene(), "") << "no launch yet";
}

// The first launch marks the launcher as loading; the second finds it busy and is dropped before
// it reaches the camera or LatestScene. That is why the log holds one stop, not two.
TEST_F(SceneUtilsTest, TwoLaunchesInOneFrameLoadOnlyTheFirst) {
    SceneUtils::LaunchScene("Menu", LoadSceneMode::Single);
    SceneUtils::LaunchScene("Game", LoadSceneMode::Single);
    EXPECT_TRUE(utils->IsLoading());
    // LatestScene names the scene that was active when the launch was accepted, the one being
    // left, not the one asked for.
    EXPECT_EQ(SceneUtils::LatestScene(), "Startup");
    EXPECT_EQ(Active(), "Startup") << "the load is asynchronous";

    engine.Tick(0.1f);
    EXPECT_EQ(Active(), "Menu");
    EXPECT_EQ(engine.Scenes().Find("Game"), nullptr);
    EXPECT_EQ(engine.Find("Startup root"), nullptr) << "the load replaced the open scenes";
    EXPECT_NE(engine.Find("Launcher"), nullptr);
    EXPECT_FALSE(utils->IsLoading());
    EXPECT_EQ(log, (Lines{"camera stopped in Startup", "loaded Menu"}));
    EXPECT_EQ(SceneUtils::LatestScene(), "Startup") << "the dropped launch changed nothing";
}

TEST_F(SceneUtilsTest, ALaunchAfterTheLoadIsAcceptedAgainAndTheCameraStopsBeforeEach) {
    SceneUtils::LaunchScene("Menu");
    EXPECT_EQ(log, (Lines{"camera stopped in Startup"})) << "stopped within the call, before any load";
    engine.Tick(0.1f);
    SceneUtils::LaunchScene("Game");
    EXPECT_EQ(SceneUtils::LatestScene(), "Menu");
    engine.Tick(0.1f);
    EXPECT_EQ(Active(), "Game");
    EXPECT_EQ(log,
              (Lines{"camera stopped in Startup", "loaded Menu", "camera stopped in Menu", "loaded Game"}));
    EXPECT_FALSE(camera->playing);
}

// An additive load would leave Startup open beside Menu and make the count 2; a count of 1 shows
// that the argument has no effect.
TEST_F(SceneUtilsTest, TheModeIsNotConsultedEveryLaunchReplacesTheOpenScenes) {
    SceneUtils::LaunchScene("Menu", LoadSceneMode::Additive);
    engine.Tick(0.1f);
    EXPECT_EQ(engine.Scenes().Loaded().size(), 1U);
    EXPECT_EQ(Active(), "Menu");
}

TEST_F(SceneUtilsTest, OnlyTheLaunchedSceneEndsTheLaunchNotAnAdditiveLoadOnTheWay) {
    SceneUtils::LaunchScene("Menu");
    // Overlay finishes loading while Menu is still pending. The launch of Game that follows is a
    // probe: it is dropped only if the launcher still counts itself as busy.
    engine.Scenes().Load("Overlay", LoadSceneMode::Additive);
    EXPECT_TRUE(utils->IsLoading()) << "an additive load is not the launched scene";
    SceneUtils::LaunchScene("Game");
    engine.Tick(0.1f);
    EXPECT_EQ(Active(), "Menu");
    EXPECT_FALSE(utils->IsLoading());
    EXPECT_EQ(engine.Scenes().Find("Game"), nullptr);
}

TEST_F(SceneUtilsTest, ABuildIndexNamesTheSceneInBuildOrder) {
    SceneUtils::LaunchScene(2);
    engine.Tick(0.1f);
    EXPECT_EQ(Active(), "Game");
}

TEST_F(SceneUtilsTest, ASceneNotInTheBuildIsRefusedAndLeavesTheLauncherIdle) {
    EXPECT_THROW(SceneUtils::LaunchScene("Nowhere"), std::invalid_argument);
    // With four scenes the valid indexes are 0 to 3, so 4 and -1 are the nearest values outside on
    // either side.
    EXPECT_THROW(SceneUtils::LaunchScene(4), std::invalid_argument);
    EXPECT_THROW(SceneUtils::LaunchScene(-1), std::invalid_argument);
    EXPECT_FALSE(utils->IsLoading());
    EXPECT_EQ(SceneUtils::LatestScene(), "");
    EXPECT_TRUE(log.empty()) << "the camera was not stopped";

    // A refused launch that had already marked the launcher as loading would cause this one to be
    // dropped.
    SceneUtils::LaunchScene("Menu");
    engine.Tick(0.1f);
    EXPECT_EQ(Active(), "Menu");
}

TEST_F(SceneUtilsTest, WithoutACameraRendererTheLaunchSkipsTheStop) {
    // The renderer is registered through a weak reference, so once the object is gone
    // CameraRenderer gives null instead of a dangling pointer. The fixture's camera pointer must
    // not be used after this.
    engine.Destroy(camera->Object());
    engine.Tick(0.1f);
    ASSERT_EQ(SceneUtils::CameraRenderer(), nullptr) << "a destroyed renderer reads as none";
    SceneUtils::LaunchScene("Menu");
    engine.Tick(0.1f);
    EXPECT_EQ(Active(), "Menu");
    EXPECT_EQ(log, (Lines{"loaded Menu"}));
}

// The launch returns quietly instead of throwing. The camera is still registered here, so the
// empty log shows that it is not stopped for a dropped launch.
TEST_F(SceneUtilsTest, WithoutALauncherEveryLaunchIsDropped) {
    engine.Destroy(utils->Object());
    engine.Tick(0.1f);
    EXPECT_EQ(SceneUtils::Instance(), nullptr);
    SceneUtils::LaunchScene("Menu");
    engine.Tick(0.1f);
    EXPECT_EQ(Active(), "Startup");
    EXPECT_EQ(SceneUtils::LatestScene(), "");
    EXPECT_TRUE(log.empty());
}

} // namespace
