#pragma once

#include <functional>

#include "app/game/GameScene.h"
#include "engine/Forward.h"

namespace TovixApp {

// The app's scenes, registered by name with the engine. The project composition
// (TovixApp::ProjectContext) must be installed in the engine's services first: each scene makes
// its scene container from them.
class AppScenes {
public:
    static constexpr const char* StartupSceneName = "StartupScene";
    static constexpr const char* MainMenuSceneName = "MainMenuScene";
    static constexpr const char* HomescreenSceneName = "HomescreenScene";
    static constexpr const char* GameSceneName = "GameScene";
    static constexpr const char* OnboardingSceneName = "OnboardingScene";
    static constexpr const char* LoadingSceneName = "Loading";

    using Builder = std::function<void(engine::Scene&)>;
    static Builder DefaultOnboarding();
    static Builder DefaultLoading();

    struct Options {
        // The game scene's world and camera picture.
        TovixApp::GameScene::Options game;
        // The scenes built in their own folders; a test may leave one out by emptying it.
        Builder onboarding = DefaultOnboarding(); // "OnboardingScene"
        Builder loading = DefaultLoading();       // "Loading": the additive loading overlay
    };

    // "StartupScene" first, so it is build index 0 on an engine with no scenes yet; then
    // "MainMenuScene" and "HomescreenScene" (one home scene under both names), "GameScene", and
    // those of the options that are set.
    static void Register(engine::Engine& engine, const Options& options);

    // The start-up scene: its installers run over a scene container made from the engine's
    // services, then TovixStartup connects. Also makes the backend connector's receiver when the
    // app has none.
    static void BuildStartup(engine::Scene& scene);
};

} // namespace TovixApp
