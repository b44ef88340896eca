/*
 * Checks how registered scenes are numbered and what the loaded notification carries, each test on
 * an engine of its own. Scenes are registered with builder functions; no load is needed before
 * they can be counted and looked up by index.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/Scene.h"

namespace {

using engine::LoadSceneMode;

TEST(SceneBuildIndexTest, ScenesAreNumberedInTheOrderTheyWereFirstRegistered) {
    engine::Engine engine;
    auto& scenes = engine.Scenes();
    scenes.Register("Startup", [](engine::Scene&) {});
    scenes.Register("Menu", [](engine::Scene&) {});
    // A repeated name keeps its first number and adds no entry: the count stays 2, so 0 and 1 are
    // the only valid indices.
    scenes.Register("Startup", [](engine::Scene& s) { s.CreateObject("again"); });
    EXPECT_EQ(scenes.SceneCountInBuild(), 2);
    EXPECT_EQ(scenes.SceneNameAt(0), "Startup");
    EXPECT_EQ(scenes.SceneNameAt(1), "Menu");
    EXPECT_THROW(scenes.SceneNameAt(2), std::out_of_range);
    EXPECT_THROW(scenes.SceneNameAt(-1), std::out_of_range);
}

TEST(SceneBuildIndexTest, TheLoadedNotificationTellsTheMode) {
    engine::Engine engine;
    auto& scenes = engine.Scenes();
    scenes.Register("Menu", [](engine::Scene&) {});
    scenes.Register("Overlay", [](engine::Scene&) {});
    std::vector<std::string> heard;
    auto subscription = scenes.sceneLoaded.Connect([&](engine::Scene& scene, LoadSceneMode mode) {
        heard.push_back(scene.Name() + (mode == LoadSceneMode::Single ? " single" : " additive"));
    });
    scenes.Load("Menu");
    scenes.LoadAsync("Overlay", LoadSceneMode::Additive);
    // The asynchronous load runs in this tick, after the immediate one.
    engine.Tick(0.1f);
    EXPECT_EQ(heard, (std::vector<std::string>{"Menu single", "Overlay additive"}));
}

} // namespace
