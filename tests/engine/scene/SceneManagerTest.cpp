#include "engine/Engine.h"

#include <gtest/gtest.h>

namespace {

TEST(SceneManagerTest, SingleLoadReplacesScenesButKeepsPersistentObjects) {
    engine::Engine engine;
    engine.Scenes().Register("A", [](engine::Scene& s) { s.CreateObject("fromA"); });
    engine.Scenes().Register("B", [](engine::Scene& s) { s.CreateObject("fromB"); });
    engine.Scenes().Load("A");
    auto& kept = engine.CreateObject("kept");
    engine.Scenes().KeepAcrossLoads(kept);
    auto fromA = engine.Find("fromA")->Handle();

    engine.Scenes().Load("B");
    EXPECT_TRUE(fromA.expired());
    EXPECT_NE(engine.Find("kept"), nullptr);
    EXPECT_NE(engine.Find("fromB"), nullptr);
    EXPECT_EQ(engine.Scenes().Active().Name(), "B");
}

TEST(SceneManagerTest, AdditiveAndAsyncLoads) {
    engine::Engine engine;
    engine.Scenes().Register("Main", [](engine::Scene& s) { s.CreateObject("main"); });
    engine.Scenes().Register("Loading", [](engine::Scene& s) { s.CreateObject("spinner"); });
    engine.Scenes().Load("Main");
    auto op = engine.Scenes().LoadAsync("Loading", engine::LoadSceneMode::Additive);
    int completed = 0;
    op->completed.Add([&] { ++completed; });
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(engine.Find("spinner"), nullptr);
    engine.Tick(0.1f);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(completed, 1);
    EXPECT_NE(engine.Find("spinner"), nullptr);
    EXPECT_NE(engine.Find("main"), nullptr);

    engine.Scenes().Unload("Loading");
    EXPECT_EQ(engine.Find("spinner"), nullptr);
    EXPECT_NE(engine.Find("main"), nullptr);
}

TEST(SceneManagerTest, UnknownSceneIsRefused) {
    engine::Engine engine;
    EXPECT_THROW(engine.Scenes().Load("Nowhere"), std::invalid_argument);
    EXPECT_THROW(engine.Scenes().LoadAsync("Nowhere"), std::invalid_argument);
}

} // namespace
