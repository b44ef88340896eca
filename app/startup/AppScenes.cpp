/*
 * Maps scene names to builder functions and builds the start-up scene. Registration only stores
 * the builders; each one runs later on the scene it is given. The start-up builder fills a
 * container in steps, makes sure a backend receiver exists, and then adds the component that
 * starts the app from that container.
 */
#include "app/startup/AppScenes.h"

#include <memory>
#include <string>

#include "app/home/HomeScene.h"
#include "app/onboarding/OnboardingScene.h"
#include "app/startup/DebugInstaller.h"
#include "app/startup/LoadingScene.h"
#include "app/startup/LoadingSceneInstaller.h"
#include "app/startup/TovixStartup.h"
#include "bridge/backend/HavloraBackendConnector.h"
#include "bridge/backend/HavloraBackendConnectorReceiver.h"
#include "engine/Engine.h"
#include "engine/container/Container.h"
#include "engine/scene/Scene.h"

#ifdef TOVIX_TESTER_BUILD
#include "app/composition/SecretMenuInstaller.h"
#endif

namespace TovixApp {

namespace {

constexpr const char* kReceiverName = "HavloraBackendConnectorReceiver";

bool HoldsReceiver(const engine::Scene& scene) {
    for (const auto& root : scene.Roots()) {
        if (root->GetComponentInChildren<Havlora::HavloraBackendConnectorReceiver>(true) != nullptr) {
            return true;
        }
    }
    return false;
}

// Every backend answer is a message to the receiver's object: without one the start-up would
// wait for an answer that has nowhere to go.
void MakeReceiverWhenMissing(engine::Scene& scene, const engine::Container& container) {
    // The persistent scene is searched before the loaded ones, so building the start-up scene
    // again finds the receiver kept from the first time and makes no second one.
    engine::SceneManager& scenes = scene.GetEngine().Scenes();
    if (HoldsReceiver(scenes.Persistent())) {
        return;
    }
    for (const auto& loaded : scenes.Loaded()) {
        if (HoldsReceiver(*loaded)) {
            return;
        }
    }
    // It keeps its own object across scene loads.
    scene.CreateObject(kReceiverName)
        .AddComponent<Havlora::HavloraBackendConnectorReceiver>()
        .InjectBindings(container.Resolve<HavloraBackendConnector>());
}

} // namespace

AppScenes::Builder AppScenes::DefaultOnboarding() {
    return [](engine::Scene& scene) { OnboardingScene::Build(scene); };
}

AppScenes::Builder AppScenes::DefaultLoading() {
    return [](engine::Scene& scene) { LoadingScene::Build(scene); };
}

void AppScenes::Register(engine::Engine& engine, const Options& options) {
    engine::SceneManager& scenes = engine.Scenes();
    scenes.Register(StartupSceneName, BuildStartup);
    // The builders run after this call returns, so they capture copies of the game options and not
    // the caller's reference.
    const auto home = [camera = options.game](engine::Scene& scene) { HomeScene::Build(scene, camera); };
    scenes.Register(MainMenuSceneName, home);
    scenes.Register(HomescreenSceneName, home);
    scenes.Register(GameSceneName, [game = options.game](engine::Scene& scene) {
        TovixApp::GameScene::Build(scene.GetEngine(), game);
    });
    // An empty std::function throws when called, so an emptied option leaves its name
    // unregistered.
    if (options.onboarding) {
        scenes.Register(OnboardingSceneName, options.onboarding);
    }
    if (options.loading) {
        scenes.Register(LoadingSceneName, options.loading);
    }
}

void AppScenes::BuildStartup(engine::Scene& scene) {
    engine::Engine& engine = scene.GetEngine();
    engine::Container container = engine.Services();
    LoadingSceneInstaller().InstallBindings(engine, container);
    DebugInstaller().InstallBindings(engine, container);
    // Comes after the installers because a new receiver resolves the connector from this
    // container.
    MakeReceiverWhenMissing(scene, container);
#ifdef TOVIX_TESTER_BUILD
    // The testers' frame-rate overlay, over every scene from the start.
    SecretMenuInstaller().InstallOverlay(engine);
#endif
    // Last, so that the bindings and the receiver are in place before the start-up component is
    // injected.
    scene.CreateObject("TovixStartup").AddComponent<TovixStartup>().Inject(container);
}

} // namespace TovixApp
