/*
 * Checks that registering the app's scenes gives them a fixed build order with the startup scene
 * first, and that the options can replace or leave out a scene.
 */
#include "app/startup/AppScenes.h"

#include <gtest/gtest.h>

#include "AppFixture.h"
#include "engine/Engine.h"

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
    // An empty builder leaves its scene out, so 6 - 1 = 5 remain. The onboarding builder runs when
    // its scene is loaded, not at registration.
    options.loading = {};
    AppScenes::Register(other, options);
    ASSERT_EQ(other.Scenes().SceneCountInBuild(), 5);
    EXPECT_FALSE(other.Scenes().IsRegistered("Loading"));
    other.Scenes().Load("OnboardingScene");
    EXPECT_EQ(built, 1);
}

} // namespace
