/*
 * Drives scene loading and unloading through an engine whose scenes are built by registered
 * functions. Load and Unload take effect before they return, while LoadAsync and UnloadAsync hand
 * back an operation that a later Tick carries out and marks done. The tests therefore look at
 * objects and operations on both sides of a tick.
 */
#include "engine/Engine.h"

#include <gtest/gtest.h>

namespace {

TEST(SceneManagerTest, SingleLoadReplacesScenesButKeepsPersistentObjects) {
    engine::Engine engine;
    engine.Scenes().Register("A", [](engine::Scene& s) { s.CreateObject("fromA"); });
    engine.Scenes().Register("B", [](engine::Scene& s) { s.CreateObject("fromB"); });
    engine.Scenes().Load("A");
    auto& kept = engine.CreateObject("kept");
    // The object is created while A is active, so only this call saves it when the Single load of
    // B clears A away.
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
    // Added before the tick, so the count shows that the handler runs exactly once.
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

// Asks for its own scene's unload from its Update, as an overlay closing itself does.
class UnloadsItsScene : public engine::Component {
public:
    std::shared_ptr<engine::AsyncOperation> operation;
    bool* destroyed = nullptr;

protected:
    void Update() override {
        // Update runs again on later frames, so the stored operation also serves as the mark that
        // the request was made.
        if (!operation) {
            operation = GetEngine().Scenes().UnloadAsync("Overlay");
        }
    }
    void OnDestroy() override { *destroyed = true; }
};

TEST(SceneManagerTest, AnAsynchronousUnloadRunsAtTheStartOfTheNextFrame) {
    engine::Engine engine;
    bool destroyed = false;
    std::shared_ptr<UnloadsItsScene> closer;
    engine.Scenes().Register("Main", [](engine::Scene& s) { s.CreateObject("main"); });
    engine.Scenes().Register("Overlay", [&](engine::Scene& s) {
        auto& self = s.CreateObject("overlay").AddComponent<UnloadsItsScene>();
        self.destroyed = &destroyed;
        // Shared ownership keeps the component and its operation readable after the scene is gone.
        // A weak pointer would then not expire, so the teardown is seen through the flag that
        // OnDestroy sets.
        closer = self.WeakFromThis<UnloadsItsScene>().lock();
    });
    engine.Scenes().Load("Main");
    engine.Scenes().Load("Overlay", engine::LoadSceneMode::Additive);

    // The request is made during this frame's Update, so the unload has to wait for the second
    // tick.
    engine.Tick(0.1f);
    ASSERT_TRUE(closer->operation);
    EXPECT_FALSE(closer->operation->isDone);
    EXPECT_FALSE(destroyed);
    EXPECT_NE(engine.Scenes().Find("Overlay"), nullptr);

    engine.Tick(0.1f);
    EXPECT_TRUE(closer->operation->isDone);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(engine.Scenes().Find("Overlay"), nullptr);
    EXPECT_NE(engine.Find("main"), nullptr);
}

TEST(SceneManagerTest, AsynchronousLoadsAndUnloadsRunInTheOrderAsked) {
    engine::Engine engine;
    engine.Scenes().Register("Main", [](engine::Scene& s) { s.CreateObject("main"); });
    engine.Scenes().Register("Overlay", [](engine::Scene& s) { s.CreateObject("overlay"); });
    engine.Scenes().Load("Main");

    auto early = engine.Scenes().UnloadAsync("Overlay"); // not loaded yet: left alone
    auto load = engine.Scenes().LoadAsync("Overlay", engine::LoadSceneMode::Additive);
    engine.Tick(0.1f);
    EXPECT_TRUE(early->isDone);
    EXPECT_TRUE(load->isDone);
    EXPECT_NE(engine.Find("overlay"), nullptr);

    auto again = engine.Scenes().LoadAsync("Overlay", engine::LoadSceneMode::Additive);
    // Two Overlay scenes are loaded by the time this runs, and one unload takes one of them: Main
    // and an Overlay are left, hence 2.
    auto late = engine.Scenes().UnloadAsync("Overlay");
    engine.Tick(0.1f);
    EXPECT_TRUE(late->isDone);
    // The first copy went; the second stays.
    EXPECT_EQ(engine.Scenes().Loaded().size(), 2u);
    EXPECT_NE(engine.Find("overlay"), nullptr);
}

TEST(SceneManagerTest, UnknownSceneIsRefused) {
    engine::Engine engine;
    EXPECT_THROW(engine.Scenes().Load("Nowhere"), std::invalid_argument);
    // An unknown name is refused at the call, not in the tick that would run the load.
    EXPECT_THROW(engine.Scenes().LoadAsync("Nowhere"), std::invalid_argument);
}

} // namespace
