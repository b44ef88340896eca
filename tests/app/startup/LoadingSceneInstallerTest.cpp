/*
 * Runs the installer against a bare engine and container and checks what it leaves behind: two
 * scene names bound in the container, a launcher and a language manager reachable through
 * Instance(), and the text and font tables. The installers are short-lived values, so what is
 * checked afterwards lives in the engine or the container. The system language is set before the
 * install and labels are made after it. The last cases install twice, or beside an existing
 * manager, to check that live objects are reused.
 */
#include "app/startup/LoadingSceneInstaller.h"

#include <gtest/gtest.h>

#include <string>

#include "core/localization/LanguageManager.h"
#include "core/localization/LocalizedTextItem.h"
#include "core/scenes/SceneUtils.h"
#include "engine/Engine.h"
#include "engine/container/Container.h"
#include "engine/ui/Text.h"

namespace {

using TovixApp::LoadingSceneInstaller;

TEST(LoadingSceneInstallerTest, BindsTheTwoSceneNamesByTheirIds) {
    engine::Engine engine;
    engine::Container container;
    LoadingSceneInstaller installer;
    // Only this name is changed; the main menu name expected below is the installer's default.
    installer.onboardingScene = "Welcome";
    installer.InstallBindings(engine, container);
    EXPECT_EQ(*container.Resolve<std::string>(TovixApp::TovixStartup::onboardingSceneId), "Welcome");
    EXPECT_EQ(*container.Resolve<std::string>(TovixApp::TovixStartup::mainMenuSceneId), "MainMenuScene");
}

// The texts of a screen come from the app's table, in the phone's language when the table has it.
struct LanguageCase {
    engine::SystemLanguage phone;
    Havlora::ELanguage shown;
    std::string play;
};

class LoadingSceneInstallerLanguage : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(LoadingSceneInstallerLanguage, ALocalizedTextShowsTheTablesTextInThePhonesLanguage) {
    engine::Engine engine;
    engine.SetSystemLanguage(GetParam().phone);
    engine::Container container;
    LoadingSceneInstaller().InstallBindings(engine, container);
    auto* manager = Havlora::LanguageManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->CurrentLanguage(), GetParam().shown);
    ASSERT_NE(manager->FontTable(), nullptr) << "the fonts configuration is loaded too";

    // The label is made after the install, so the manager and its table exist when the item looks
    // up its key. One frame then runs before the text is read.
    auto& label = engine.CreateObject("Label");
    auto& text = label.AddComponent<engine::Text>();
    label.AddComponent<Havlora::LocalizedTextItem>("Home_play");
    engine.Tick(0.1f);
    EXPECT_EQ(text.text, GetParam().play);
}

INSTANTIATE_TEST_SUITE_P(
    Phones, LoadingSceneInstallerLanguage,
    ::testing::Values(LanguageCase{engine::SystemLanguage::English, Havlora::ELanguage::ENG, "Play"},
                      LanguageCase{engine::SystemLanguage::French, Havlora::ELanguage::FRA, "Jouer"},
                      // A language the table does not have shows English.
                      LanguageCase{engine::SystemLanguage::Japanese, Havlora::ELanguage::ENG, "Play"}));

TEST(LoadingSceneInstallerTest, TheLauncherAndTheLanguageManagerAreMadeOnceAndKeptAcrossLoads) {
    engine::Engine engine;
    // Both scenes are empty, so they add no roots to the persistent count at the end.
    engine.Scenes().Register("First", [](engine::Scene&) {});
    engine.Scenes().Register("Second", [](engine::Scene&) {});
    engine.Scenes().Load("First");
    engine::Container container;
    LoadingSceneInstaller().InstallBindings(engine, container);
    auto* launcher = TovixCore::SceneUtils::Instance();
    auto* manager = Havlora::LanguageManager::Instance();
    ASSERT_NE(launcher, nullptr);
    ASSERT_NE(manager, nullptr);
    // Kept to compare identity later: the second install must leave this very table in place, not
    // an equal new one.
    const auto table = manager->TextTable();

    engine.Scenes().Load("Second");
    LoadingSceneInstaller().InstallBindings(engine, container);
    engine.Tick(0.1f);
    EXPECT_EQ(TovixCore::SceneUtils::Instance(), launcher);
    EXPECT_EQ(Havlora::LanguageManager::Instance(), manager);
    EXPECT_EQ(manager->TextTable(), table) << "a manager with texts keeps them";
    EXPECT_EQ(launcher->Object().OwningScene(), &engine.Scenes().Persistent());
    EXPECT_EQ(manager->Object().OwningScene(), &engine.Scenes().Persistent());
    // Destroyed roots are skipped, so the 2 counts live objects. A second launcher or manager left
    // alive by the repeated install would raise it.
    int persistent = 0;
    for (const auto& root : engine.Scenes().Persistent().Roots()) {
        persistent += root->IsDestroyed() ? 0 : 1;
    }
    EXPECT_EQ(persistent, 2);
}

// The manager comes from an empty Setup before the install, so the installer has to supply the
// missing table. Get names its language, so no system language needs to be set.
TEST(LoadingSceneInstallerTest, ALiveManagerWithoutTextsIsGivenTheAppsTable) {
    engine::Engine engine;
    engine.CreateObject("OwnManager")
        .AddComponent<Havlora::LanguageManager>(Havlora::LanguageManager::Setup{});
    engine::Container container;
    LoadingSceneInstaller().InstallBindings(engine, container);
    ASSERT_NE(Havlora::LanguageManager::Instance()->TextTable(), nullptr);
    EXPECT_EQ(Havlora::LanguageManager::Instance()->TextTable()->Get("Home_title", Havlora::ELanguage::FRA),
              "Accueil");
}

} // namespace
