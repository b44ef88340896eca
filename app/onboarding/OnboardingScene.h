#pragma once

#include "engine/Forward.h"

namespace TovixApp {

// The onboarding scene: a canvas with the screen root, the presenter, the manager and the
// installer, which starts the flow over the project's services. The project composition must
// be installed in the engine's services before the scene is built.
class OnboardingScene {
public:
    static constexpr const char* SceneName = "OnboardingScene";
    // Where the flow goes once done.
    static constexpr const char* HomescreenScene = "MainMenuScene";
    static constexpr const char* ScreenRootName = "NavigationRoot";

    static void Build(engine::Scene& scene);
    // Registers Build under SceneName.
    static void Register(engine::SceneManager& scenes);
};

} // namespace TovixApp
