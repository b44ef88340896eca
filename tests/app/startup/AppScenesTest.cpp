#include "app/startup/AppScenes.h"

#include <gtest/gtest.h>

#include <string>

#include "AppFixture.h"
#include "app/startup/BackendConnectionInitializer.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/loop/TovixGame.h"

namespace {

using TovixApp::AppScenes;

using AppScenesTest = startup_test::AppFixture;

TEST_F(AppScenesTest, TheStartupSceneComesFirstThenEveryOtherSceneOfTheApp) {
    AppScenes::Register(engine, {});
    const auto& scenes = engine.Scenes();
    ASSERT_EQ(scenes.SceneCountInBuild(), 6);
    EXPECT_EQ(scenes.SceneNameAt(0), "StartupScene");
    EXPECT_EQ(scenes.SceneNameAt(1), "MainMenuScene");
    EXPECT_EQ(scenes.SceneNameAt(2), "HomescreenScene");
    EXPECT_EQ(scenes.SceneNameAt(3), "GameScene");
    EXPECT_EQ(scenes.SceneNameAt(4), "OnboardingScene");
    EXPECT_EQ(scenes.SceneNameAt(5), "Loading");

    engine::Engine other;
    AppScenes::Options options;
    int built = 0;
    options.onboarding = [&built](engine::Scene&) { ++built; };
    options.loading = {};
    AppScenes::Register(other, options);
    ASSERT_EQ(other.Scenes().SceneCountInBuild(), 5);
    EXPECT_FALSE(other.Scenes().IsRegistered("Loading"));
    other.Scenes().Load("OnboardingScene");
    EXPECT_EQ(built, 1);
}

std::string TextOf(engine::Engine& engine, const std::string& object) {
    auto* found = engine.Find(object);
    if (found == nullptr) {
        return "<no " + object + ">";
    }
    auto* text = found->GetComponentInChildren<engine::Text>();
    return text != nullptr ? text->text : "<no text>";
}

TEST_F(AppScenesTest, AConnectedChildLandsOnTheHomeSceneWhoseTextsComeFromTheTable) {
    AddReceiver();
    PhoneAccount(true);
    AppScenes::Register(engine, {});
    engine.Scenes().Load(AppScenes::StartupSceneName);
    Frames(4);
    ASSERT_EQ(engine.Scenes().Active().Name(), "MainMenuScene");
    EXPECT_EQ(TextOf(engine, AppScenes::titleName), "Home");
    EXPECT_EQ(TextOf(engine, AppScenes::playButtonName), "Play");
    auto* account = engine.Find(TovixApp::BackendConnectionInitializer::ObjectName);
    ASSERT_NE(account, nullptr);
    EXPECT_NE(account->GetComponent<TovixApp::BackendConnectionInitializer>(), nullptr);

    // The onboarding's way home is the same scene.
    engine.Scenes().Load(AppScenes::HomescreenSceneName);
    Frames(1);
    EXPECT_EQ(TextOf(engine, AppScenes::playButtonName), "Play");
}

#if !TOVIX_DESKTOP_NATIVE

TEST_F(AppScenesTest, ThePlayButtonOpensTheGameSceneOfTheOptionsWorld) {
    AddReceiver();
    PhoneAccount(true);
    AppScenes::Options options;
    options.game = {"", 64, 36};
    AppScenes::Register(engine, options);
    engine.Scenes().Load(AppScenes::StartupSceneName);
    Frames(4);
    ASSERT_EQ(engine.Scenes().Active().Name(), "MainMenuScene");

    auto* play = engine.Find(AppScenes::playButtonName);
    ASSERT_NE(play, nullptr);
    // A tap at the button's centre on the screen.
    const engine::Rect rect = engine::EventSystem::ScreenRect(*play);
    ASSERT_GT(rect.width, 0);
    const engine::Vector2 centre{rect.x + rect.width / 2, rect.y + rect.height / 2};
    engine.GetInput().PressPointer(centre);
    engine.GetInput().ReleasePointer(centre);
    Frames(2);
    EXPECT_EQ(engine.Scenes().Active().Name(), "GameScene");
    auto* game = engine.Find("TovixGame");
    ASSERT_NE(game, nullptr);
    EXPECT_NE(game->GetComponent<TovixHavlora::TovixGame>(), nullptr);
}

#endif

} // namespace
