#pragma once

#include <string>

#include "app/startup/TovixStartup.h"
#include "core/localization/FontsConfig.h"
#include "core/localization/LocalizationTextTable.h"
#include "engine/Forward.h"

namespace TovixApp {

// The start-up scene's installer: binds the names of the two scenes the start-up leaves for, and
// makes what every later scene relies on when the app has none yet, each on an object kept across
// scene loads: the scene launcher (TovixCore::SceneUtils) and the language manager holding the
// app's texts and fonts, showing the phone's language when the texts have it.
class LoadingSceneInstaller {
public:
    std::string onboardingScene = "OnboardingScene";
    std::string mainMenuScene = "MainMenuScene";
    // Assets read into a new language manager.
    std::string textTablePath = Havlora::LocalizationTextTable::appTablePath;
    std::string fontsConfigPath = Havlora::FontsConfig::appConfigPath;

    static constexpr const char* sceneUtilsObjectName = "SceneUtils";
    static constexpr const char* languageManagerObjectName = "LanguageManager";

    // The names as texts under TovixStartup::onboardingSceneId and mainMenuSceneId. A live
    // language manager without texts or fonts is given them; one that has them keeps its own.
    void InstallBindings(engine::Engine& engine, engine::Container& container) const;

private:
    void MakeSceneLauncher(engine::Engine& engine) const;
    void MakeLanguageManager(engine::Engine& engine) const;
};

} // namespace TovixApp
