/*
 * Builds the scene's objects in code, fills the installer's fields from them and from the config
 * assets, then has the installer start the flow. The order matters: the objects come first because
 * the installer refers to them, and InstallScene comes last because it needs every field set.
 * Register ties Build to the scene's name.
 */
#include "app/onboarding/OnboardingScene.h"

#include "app/composition/ProjectContext.h"
#include "app/onboarding/ErrorTranslationMap.h"
#include "app/onboarding/OnboardingNavigationInstaller.h"
#include "app/onboarding/OnboardingNavigationManager.h"
#include "app/onboarding/OnboardingPresenter.h"
#include "app/onboarding/OnboardingScreensPrefabs.h"
#include "app/onboarding/ScreenKit.h"
#include "core/analytics/OnboardingAnalyticsMaps.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace TovixApp {

namespace {
constexpr const char* kScreensMapAsset = "config/analytics/OnboardingScreensMap.json";
constexpr const char* kEventMapAsset = "config/analytics/OnboardingEventMap.json";
} // namespace

void OnboardingScene::Build(engine::Scene& scene) {
    engine::Engine& engine = scene.GetEngine();
    auto& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>(
        engine::Vector2{static_cast<float>(ProjectContext::DefaultScreenWidth),
                        static_cast<float>(ProjectContext::DefaultScreenHeight)});
    auto& screenRoot = canvas.CreateChild(ScreenRootName);
    ScreenKit::Stretch(screenRoot);

    // The presenter, the manager and the installer each sit on an object of their own, outside the
    // canvas, so clearing screens from the root does not touch them.
    auto& presenter = scene.CreateObject("OnboardingPresenter").AddComponent<OnboardingPresenter>();
    auto& manager =
        scene.CreateObject("OnboardingNavigationManager").AddComponent<OnboardingNavigationManager>();
    auto& installer =
        scene.CreateObject("OnboardingNavigationInstaller").AddComponent<OnboardingNavigationInstaller>();
    const engine::Resources& assets = engine.Assets();
    installer.ScreenToPrefabMap = OnboardingScreensPrefabs::AppScreens();
    // These are weak handles: the installer refers to the presenter and the manager without
    // keeping them alive.
    installer.Presenter = presenter.WeakFromThis<OnboardingPresenter>();
    installer.NavigationManager = manager.WeakFromThis<OnboardingNavigationManager>();
    installer.ScreenRoot = screenRoot.Handle();
    installer.HomescreenScene = HomescreenScene;
    // Both error maps are loaded whichever build this is; no China check is made here.
    installer.ErrorsTranslationsMap = ErrorTranslationMap::Load(assets, ErrorTranslationMap::DefaultAsset);
    installer.ChinaErrorsTranslationsMap = ErrorTranslationMap::Load(assets, ErrorTranslationMap::ChinaAsset);
    installer.AnalyticsOnboardingScreensMap = AnalyticsOnboardingScreensMap::Load(assets, kScreensMapAsset);
    installer.AnalyticsOnboardingEventMap = OnboardingAnalyticsEventMap::Load(assets, kEventMapAsset);
    // Injects the presenter and the manager and raises the first event, so the flow is already
    // under way when Build returns. A field assigned after this call would come too late for the
    // bindings.
    installer.InstallScene(engine.Services());
}

void OnboardingScene::Register(engine::SceneManager& scenes) {
    scenes.Register(SceneName, &OnboardingScene::Build);
}

} // namespace TovixApp
