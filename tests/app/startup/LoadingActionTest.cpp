/*
 * Checks the contract between loading actions and the list that runs them: triggering starts the
 * work at most once, and IsReady is asked separately, as often as needed. A counting fake covers
 * the list's own rules. The scene and camera actions then run against a real engine, where Trigger
 * only asks for the work and a later Tick carries it out, so the order of Trigger, Tick and check
 * matters.
 */
#include "app/startup/LoadingAction.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/startup/LoadingActionList.h"
#include "bridge/camera/WebcamRenderer.h"
#include "engine/Engine.h"
#include "support/PhoneSide.h"

namespace {

using TovixApp::LoadingActionList;

constexpr float kFrame = 0.25f;

// Counts its starts and readiness checks; ready when told.
class FakeAction : public TovixApp::LoadingAction {
public:
    bool IsReady() const override {
        ++checks;
        return ready;
    }

    bool ready = false;
    int starts = 0;
    // Mutable because IsReady is const but still has to count its calls.
    mutable int checks = 0;

protected:
    void OnTrigger() override { ++starts; }
};

TEST(LoadingActionTest, AnActionStartsOnceHoweverOftenItIsTriggered) {
    LoadingActionList list;
    auto action = std::make_shared<FakeAction>();
    // Triggered by hand before it joins the list, so the two TriggerAll calls meet an action that
    // has already started: three triggers, one start.
    action->Trigger();
    list.Add(action);
    list.TriggerAll();
    list.TriggerAll();
    EXPECT_EQ(action->starts, 1);
    EXPECT_TRUE(action->IsTriggered());
}

TEST(LoadingActionTest, TheListIsReadyWhenEveryActionIsCheckedInOrderUpToTheFirstThatIsNot) {
    LoadingActionList list;
    // An empty list counts as ready, so nothing queued means nothing to wait for.
    EXPECT_TRUE(list.IsReady());
    auto first = std::make_shared<FakeAction>();
    auto second = std::make_shared<FakeAction>();
    auto third = std::make_shared<FakeAction>();
    list.Add(first);
    list.Add(second);
    list.Add(third);
    first->ready = true;
    EXPECT_FALSE(list.IsReady());
    // The first action is ready and the second is not, so the check stops there and the third is
    // never asked.
    EXPECT_EQ(second->checks, 1);
    EXPECT_EQ(third->checks, 0);

    second->ready = third->ready = true;
    EXPECT_TRUE(list.IsReady());
    list.Clear();
    EXPECT_TRUE(list.Actions().empty());
    EXPECT_THROW(list.Add(nullptr), std::invalid_argument);
}

TEST(LoadingActionTest, SceneActionsLoadAndUnloadOnLaterFramesAndAreReadyOnceDone) {
    engine::Engine engine;
    int builds = 0;
    engine.Scenes().Register("Main", [](engine::Scene& s) { s.CreateObject("main"); });
    engine.Scenes().Register("Level", [&](engine::Scene& s) {
        ++builds;
        s.CreateObject("level");
    });
    engine.Scenes().Load("Main");

    TovixApp::SceneLoadAction load(engine.Scenes(), "Level");
    TovixApp::SceneUnloadAction unload(engine.Scenes(), "Level");
    EXPECT_FALSE(load.IsReady());
    // Both answers follow from whether Level is open: it is not yet, so the unload is ready
    // without having been triggered.
    EXPECT_TRUE(unload.IsReady());

    load.Trigger();
    EXPECT_FALSE(load.IsReady());
    engine.Tick(kFrame);
    EXPECT_TRUE(load.IsReady());
    EXPECT_FALSE(unload.IsReady());
    EXPECT_NE(engine.Find("main"), nullptr); // added, not in place of the open scene
    EXPECT_EQ(builds, 1);

    unload.Trigger();
    EXPECT_FALSE(unload.IsReady());
    engine.Tick(kFrame);
    EXPECT_TRUE(unload.IsReady());
    // Readiness is not remembered. Once Level is gone, the load action reports not ready again,
    // although it was triggered and had finished.
    EXPECT_FALSE(load.IsReady());
    EXPECT_NE(engine.Find("main"), nullptr);
}

TEST(LoadingActionTest, TheBackendIsAlwaysReadyAndTheCameraOnceItsRendererHasInitialised) {
    EXPECT_TRUE(TovixApp::BackendInitializeAction().IsReady());

    engine::Engine engine;
    test_support::PhoneSide phone{engine};
    TovixApp::CameraInitializeAction camera;
    camera.Trigger();
    EXPECT_FALSE(camera.IsReady()); // no renderer

    auto& renderer = engine.CreateObject("WebcamRenderer").AddComponent<Havlora::WebcamRenderer>();
    auto config = Havlora::WebcamRendererConfig::Load(engine.Assets());
    ASSERT_TRUE(config) << config.error();
    renderer.Config = std::make_shared<Havlora::WebcamRendererConfig>(*config);
    // Having the component and its configuration is not enough; the renderer initialises during
    // the Tick that follows.
    EXPECT_FALSE(camera.IsReady()); // not initialised before it starts
    engine.Tick(kFrame);
    ASSERT_TRUE(renderer.IsInitialized());
    EXPECT_TRUE(camera.IsReady());
}

} // namespace
