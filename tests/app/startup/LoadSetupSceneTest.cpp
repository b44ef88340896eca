/*
 * Checks that the component loads its named scene at every enabling and leaves the open scenes in
 * place, counting the loads in the Setup scene's builder.
 */
#include "app/startup/LoadSetupScene.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"

namespace {

TEST(LoadSetupSceneTest, EachEnablingAddsTheSceneBesideTheOpenOnes) {
    engine::Engine engine;
    int built = 0;
    engine.Scenes().Register("Main", [](engine::Scene& scene) { scene.CreateObject("MainObject"); });
    engine.Scenes().Register("Setup", [&built](engine::Scene&) { ++built; });
    engine.Scenes().Load("Main");

    auto& loader = engine.CreateObject("Loader").AddComponent<TovixApp::LoadSetupScene>("Setup");
    EXPECT_EQ(built, 1) << "a plain load, done when enabled";
    loader.SetEnabled(false);
    // A frame spent disabled must load nothing; only the next enabling raises the count to 2.
    engine.Tick(0.1f);
    EXPECT_EQ(built, 1);
    loader.SetEnabled(true);
    EXPECT_EQ(built, 2);
    EXPECT_NE(engine.Scenes().Find("Main"), nullptr) << "additive";
    EXPECT_NE(engine.Find("MainObject"), nullptr);
}

} // namespace
