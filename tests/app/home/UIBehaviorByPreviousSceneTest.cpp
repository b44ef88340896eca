/*
 * Checks that a component compares the scene left last with its list of names and raises its event
 * once on a match. Each case builds its own engine, leaves a scene through SceneUtils, or skips
 * that step, and then starts the component in the new scene.
 */
#include "app/home/UIBehaviorByPreviousScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/scenes/SceneUtils.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"

namespace {

using TovixApp::UIBehaviorByPreviousScene;
using Names = std::vector<std::string>;

TEST(UIBehaviorByPreviousSceneTest, TheSceneLeftLastIsComparedOnceAtStart) {
    struct Case {
        const char* leftFrom; // none: no scene load was asked yet
        Names compared;
        int matches;
    };
    const Case cases[] = {
        {"Game", {"Parents", "Game"}, 1},
        {"Parents", {"Game"}, 0},
        {"Game", {}, 0},
        {nullptr, {"Game"}, 0},
        // Before any load the latest scene is empty, which no empty name in the list matches.
        {nullptr, {""}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.leftFrom != nullptr ? c.leftFrom : "no load"));
        engine::Engine engine;
        for (const char* name : {"Game", "Parents", "Home"}) {
            engine.Scenes().Register(name, [](engine::Scene&) {});
        }
        engine.Scenes().Load(c.leftFrom != nullptr ? c.leftFrom : "Home");
        auto& launcher = engine.CreateObject("SceneUtils");
        // The launcher must outlive the switch to Home, or the record of the scene that was left
        // would go with it.
        engine.Scenes().KeepAcrossLoads(launcher);
        launcher.AddComponent<TovixCore::SceneUtils>();
        if (c.leftFrom != nullptr) {
            TovixCore::SceneUtils::LaunchScene("Home");
            engine.Tick(0.1f);
        }
        auto& object = engine.CreateObject("Welcome");
        auto& behaviour = object.AddComponent<UIBehaviorByPreviousScene>();
        // The list and the subscription are set before the first tick, which is when the
        // comparison takes place.
        behaviour.ScenesToCompare = c.compared;
        int matches = 0;
        // Declared after the counter, so it is destroyed before the variable its lambda refers to.
        auto subscription = behaviour.OnPreviousSceneMatches.Connect([&] { ++matches; });
        engine.Tick(0.1f);
        // Hiding and showing the object must not repeat the comparison: a matching case still ends
        // with 1, not 2.
        object.SetActive(false);
        object.SetActive(true);
        engine.Tick(0.1f);
        EXPECT_EQ(matches, c.matches);
    }
}

} // namespace
