#include "app/startup/AppScenes.h"

#include <memory>
#include <string>

#include "app/onboarding/OnboardingScene.h"
#include "app/startup/BackendConnectionInitializer.h"
#include "app/startup/DebugInstaller.h"
#include "app/startup/LoadingScene.h"
#include "app/startup/LoadingSceneInstaller.h"
#include "app/startup/TovixStartup.h"
#include "bridge/backend/HavloraBackendConnector.h"
#include "bridge/backend/HavloraBackendConnectorReceiver.h"
#include "core/localization/LocalizedTextItem.h"
#include "core/scenes/SceneUtils.h"
#include "engine/Engine.h"
#include "engine/container/Container.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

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

engine::Vector2 ScreenSize(const engine::Container& services) {
    if (auto screen = services.TryResolve<engine::Screen>()) {
        return {static_cast<float>(screen->Width()), static_cast<float>(screen->Height())};
    }
    return {1080, 1920};
}

// A child element hanging from the centre of its parent, `offset` away.
engine::SceneObject& UiChild(engine::SceneObject& parent, const std::string& name, engine::Vector2 size,
                             engine::Vector2 offset = {}) {
    auto& child = parent.CreateChild(name);
    child.AddComponent<engine::RectTransform>(size).anchoredPosition = offset;
    child.SetLocalPosition({offset.x, offset.y, 0});
    return child;
}

engine::SceneObject& LocalizedLabel(engine::SceneObject& parent, const std::string& name, const char* key,
                                    engine::Vector2 size, int fontSize, engine::Vector2 offset = {}) {
    auto& label = UiChild(parent, name, size, offset);
    label.AddComponent<engine::Text>().fontSize = fontSize;
    label.AddComponent<Havlora::LocalizedTextItem>(key);
    return label;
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
    scenes.Register(MainMenuSceneName, BuildHome);
    scenes.Register(HomescreenSceneName, BuildHome);
    scenes.Register(GameSceneName, [game = options.game](engine::Scene& scene) {
        TovixApp::GameScene::Build(scene.GetEngine(), game);
    });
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
    MakeReceiverWhenMissing(scene, container);
    scene.CreateObject("TovixStartup").AddComponent<TovixStartup>().Inject(container);
}

void AppScenes::BuildHome(engine::Scene& scene) {
    const engine::Container& services = scene.GetEngine().Services();
    auto& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    const engine::Vector2 size = ScreenSize(services);
    canvas.AddComponent<engine::RectTransform>(size);

    LocalizedLabel(canvas, titleName, titleTextKey, {size.x * 0.8f, 200}, 72, {0, size.y * 0.25f});

    auto& play = UiChild(canvas, playButtonName, {480, 160}, {0, -size.y * 0.1f});
    auto& background = play.AddComponent<engine::Image>();
    auto& button = play.AddComponent<engine::Button>();
    button.targetGraphic = background.WeakFromThis<engine::Image>();
    button.onClick.Add(
        [] { TovixCore::SceneUtils::LaunchScene(GameSceneName, engine::LoadSceneMode::Single); });
    LocalizedLabel(play, "Text", playTextKey, {440, 140}, 56);

    scene.CreateObject(BackendConnectionInitializer::ObjectName)
        .AddComponent<BackendConnectionInitializer>()
        .Inject(services);
}

} // namespace TovixApp
