/*
 * Checks the whole loading sequence frame by frame: the manager queues actions in a shared list
 * and opens the overlay scene, whose checker waits for a minimum time and for the list to be
 * ready, then has the overlay unloaded. Closing also empties the list, so the next overlay starts
 * with nothing queued. The tests measure this by counting Ticks until the overlay scene is no
 * longer found.
 */
#include "app/startup/LoadingReadyChecker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/startup/LoadingActionList.h"
#include "app/startup/LoadingManager.h"
#include "app/startup/LoadingScene.h"
#include "engine/Engine.h"

namespace {

using TovixApp::LoadingScene;

// A quarter is exact in binary, so adding up frames gives exact times and the frame counts below
// do not shift through rounding.
constexpr float kFrame = 0.25f;

// Ready from a set engine time on.
class ReadyAt : public TovixApp::LoadingAction {
public:
    ReadyAt(const engine::Engine& engine, double seconds) : engine_(engine), seconds_(seconds) {}
    bool IsReady() const override { return engine_.GetTime().time >= seconds_; }

protected:
    void OnTrigger() override {}

private:
    const engine::Engine& engine_;
    double seconds_;
};

// The overlay scene over a main scene holding the manager, with the app's one
// action list.
struct LoadingReadyCheckerTest : ::testing::Test {
    LoadingReadyCheckerTest() {
        // The list must be bound before Inject, which gives the manager access to it through the
        // engine's services.
        engine.Services().Bind(list);
        engine.Scenes().Register("Main", [](engine::Scene& s) { s.CreateObject("main"); });
        engine.Scenes().Register("Level", [this](engine::Scene& s) {
            ++levelBuilds;
            s.CreateObject("level");
        });
        engine.Scenes().Register(LoadingScene::Name, LoadingScene::Build);
        engine.Scenes().Load("Main");
        manager = &engine.CreateObject("LoadingManager").AddComponent<TovixApp::LoadingManager>();
        manager->Inject(engine.Services());
        reports = engine.onReport.Connect(
            [this](engine::Severity, const std::string& text) { logged.push_back(text); });
    }

    bool OverlayShown() { return engine.Scenes().Find(LoadingScene::Name) != nullptr; }

    // Frames until the overlay is gone, the frame that opens it included; -1 past
    // the limit.
    int FramesUntilClosed(int limit = 100) {
        for (int frame = 1; frame <= limit; ++frame) {
            engine.Tick(kFrame);
            if (!OverlayShown()) {
                return frame;
            }
        }
        return -1;
    }

    // Declared first and so destroyed last: ReadyAt actions left in the list hold a reference to
    // this engine.
    engine::Engine engine;
    std::shared_ptr<TovixApp::LoadingActionList> list = std::make_shared<TovixApp::LoadingActionList>();
    TovixApp::LoadingManager* manager = nullptr;
    int levelBuilds = 0;
    std::vector<std::string> logged;
    // Declared last and so destroyed first, before the vector its callback writes to.
    engine::Subscription reports;
};

TEST_F(LoadingReadyCheckerTest, TheOverlayStaysAtLeastTwoSecondsAndUntilEveryActionIsReady) {
    struct Case {
        double readyAt; // engine seconds; negative: nothing queued
        // Eight frames of 0.25 make the 2 second minimum, and the unload shows one frame later, in
        // frame 9. An action ready at 1 second changes nothing, while one ready at 5 seconds is
        // met in frame 20 and closes in 21.
        int closingFrame;
    };
    // The overlay opens in frame 1 and counts that frame; the unload asked in
    // frame n runs at the start of frame n + 1.
    for (const Case& c : {Case{-1, 9}, Case{0, 9}, Case{1, 9}, Case{5, 21}}) {
        SCOPED_TRACE(c.readyAt);
        // All cases share one engine whose clock runs on, so the ready time is taken from here;
        // the second case already starts at 2.25 seconds.
        const double opened = engine.GetTime().time;
        if (c.readyAt >= 0) {
            list->Add(std::make_shared<ReadyAt>(engine, opened + c.readyAt));
        }
        manager->LaunchLoadingScene();
        EXPECT_FALSE(OverlayShown()); // asynchronous
        EXPECT_EQ(FramesUntilClosed(), c.closingFrame);
        EXPECT_TRUE(list->Actions().empty());
        EXPECT_NE(engine.Find("main"), nullptr);
    }
    EXPECT_EQ(logged.front(), "launch load");
}

TEST_F(LoadingReadyCheckerTest, AQueuedSceneLoadsOnceAndTheNextOverlayDoesNotLoadItAgain) {
    manager->SetActionLoadScene("Level");
    ASSERT_EQ(list->Actions().size(), 1u);
    manager->LaunchLoadingScene();
    EXPECT_EQ(FramesUntilClosed(), 9);
    EXPECT_EQ(levelBuilds, 1);
    EXPECT_NE(engine.Find("level"), nullptr);

    manager->SetActionBackendInitialize();
    manager->LaunchLoadingScene();
    EXPECT_EQ(FramesUntilClosed(), 9);
    // The first closing emptied the list, so only the backend action was queued this time. It is
    // ready at once, which leaves just the minimum time to wait for.
    EXPECT_EQ(levelBuilds, 1);
    EXPECT_EQ(engine.Scenes().Loaded().size(), 2u); // Main and one Level
}

TEST_F(LoadingReadyCheckerTest, AnActionThatNeverGetsReadyKeepsTheOverlayUp) {
    manager->SetActionCamera(); // no camera renderer in this engine
    manager->LaunchLoadingScene();
    EXPECT_EQ(FramesUntilClosed(40), -1);
    // The action stays queued, since the list is emptied only when the overlay closes.
    EXPECT_EQ(list->Actions().size(), 1u);
    auto* checker = engine.Find("LoadingReadyChecker")->GetComponent<TovixApp::LoadingReadyChecker>();
    // The checker counts the opening frame too, so 40 frames give 10 seconds, far past the
    // minimum; only the camera action holds the overlay.
    EXPECT_FLOAT_EQ(checker->Seconds(), 40 * kFrame);
    EXPECT_FALSE(checker->IsClosing());
}

TEST(LoadingManagerTest, WithoutAListQueuingIsRefused) {
    engine::Engine engine;
    auto& manager = engine.CreateObject("LoadingManager").AddComponent<TovixApp::LoadingManager>();
    // Inject was never called here, so the manager has no list and throws instead of dropping the
    // action.
    EXPECT_THROW(manager.SetActionBackendInitialize(), std::logic_error);
}

} // namespace
