/*
 * Binds the two scene names that TovixStartup resolves, and provides a scene launcher and a
 * language manager. Each of these two is looked up through its static Instance first and made only
 * when there is none, so running the installer again adds no second one.
 */
#include "app/startup/LoadingSceneInstaller.h"

#include <memory>

#include "core/localization/LanguageManager.h"
#include "core/scenes/SceneUtils.h"
#include "engine/Engine.h"
#include "engine/container/Container.h"

namespace TovixApp {

namespace {

// An unreadable table is logged by the reader; the manager then shows the fallback texts.
std::shared_ptr<Havlora::LocalizationTextTable> LoadTexts(engine::Engine& engine, const std::string& path) {
    auto table = std::make_shared<Havlora::LocalizationTextTable>();
    // The outcome is not passed on: the caller gets a table object even when reading failed, never
    // null.
    table->LoadFromResources(engine.Assets(), path);
    return table;
}

} // namespace

void LoadingSceneInstaller::InstallBindings(engine::Engine& engine, engine::Container& container) const {
    // Both names are bound as the same type, so only the ids tell them apart.
    container.Bind(std::make_shared<std::string>(onboardingScene), TovixStartup::onboardingSceneId);
    container.Bind(std::make_shared<std::string>(mainMenuScene), TovixStartup::mainMenuSceneId);
    MakeSceneLauncher(engine);
    MakeLanguageManager(engine);
}

void LoadingSceneInstaller::MakeSceneLauncher(engine::Engine& engine) const {
    if (TovixCore::SceneUtils::Instance() != nullptr) {
        return;
    }
    auto& object = engine.CreateObject(sceneUtilsObjectName);
    // TovixStartup leaves by a Single load and launches through this object, which has to outlive
    // the start-up scene.
    engine.Scenes().KeepAcrossLoads(object);
    object.AddComponent<TovixCore::SceneUtils>();
}

void LoadingSceneInstaller::MakeLanguageManager(engine::Engine& engine) const {
    if (auto* live = Havlora::LanguageManager::Instance()) {
        // Texts and fonts are tested separately, so a manager that lacks one gets only that one.
        if (!live->TextTable()) {
            live->SetTextTable(LoadTexts(engine, textTablePath));
        }
        if (!live->FontTable()) {
            live->SetFontTable(Havlora::FontsConfig::Load(engine.Assets(), fontsConfigPath));
        }
        return;
    }
    Havlora::LanguageManager::Setup setup;
    // The phone's language when the table has it, English otherwise.
    setup.Config.AutoDetect = true;
    // Both tables go in before the setup is moved into the new component.
    setup.TextTable = LoadTexts(engine, textTablePath);
    setup.FontsTable = Havlora::FontsConfig::Load(engine.Assets(), fontsConfigPath);
    // The manager keeps its own object across scene loads.
    engine.CreateObject(languageManagerObjectName).AddComponent<Havlora::LanguageManager>(std::move(setup));
}

} // namespace TovixApp
