/*
 * Makes callbacks, routines, event listeners and scene builders throw, and checks that the frame
 * turns each error into one report and carries on, while errors in direct calls from app code
 * still reach the caller. Rig couples an engine with two logs: calls, written by the Faulty
 * components, and errors, filled from the engine's Error reports. A test sets up objects and
 * queued work first, then runs frames, then compares the logs. Expected reports are matched as
 * whole strings, so a change of wording in the engine shows up here.
 */
#include "engine/core/ErrorBoundary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace {

using Calls = std::vector<std::string>;

// Records its callbacks as "<object>.<callback>" and throws from the one it is told to: the
// message "boom" for "message", the second frame's step for "routine", any lifecycle call by name.
class Faulty : public engine::Component {
public:
    // Keeps a reference to the log, not a copy. With foreign set, the failure is thrown as an int,
    // which carries no text.
    Faulty(Calls& calls, std::string failAt = {}, bool foreign = false)
        : calls_(calls), failAt_(std::move(failAt)), foreign_(foreign) {}

protected:
    void Awake() override {
        // Records the payload before it may throw, so a failed delivery still shows in the log.
        // Only "boom" fails, which lets the "c" posted after it prove that delivery goes on.
        RegisterMessage("OnText", [this](const std::string& payload) {
            Record("OnText:" + payload);
            if (failAt_ == "message" && payload == "boom") {
                Fail("boom");
            }
        });
        StartRoutine(Steps());
    }
    void Start() override { Lifecycle("Start"); }
    void Update() override { Lifecycle("Update"); }
    void OnDisable() override { Lifecycle("OnDisable"); }
    void OnDestroy() override { Lifecycle("OnDestroy"); }

private:
    // Waits before it records, so the first entry comes with the first frame and each further
    // frame adds one. The loop has no exit of its own: the routine ends by throwing or with its
    // component.
    engine::Routine Steps() {
        while (true) {
            co_await engine::NextFrame();
            Record("routine");
            if (failAt_ == "routine") {
                Fail("routine went wrong");
            }
        }
    }
    // Logs first and throws second, so Called() is true for a failing callback as well. For failAt
    // "Start" the log gets "Bad.Start" and the exception says "Start went wrong".
    void Lifecycle(const std::string& callback) {
        Record(callback);
        if (failAt_ == callback) {
            Fail(callback + " went wrong");
        }
    }
    void Record(const std::string& what) { calls_.push_back(Name() + "." + what); }
    void Fail(const std::string& text) const {
        // An int is no std::exception and has no what(), so the report has to fall back to
        // "unknown error".
        if (foreign_) {
            throw 42;
        }
        throw std::runtime_error(text);
    }

    Calls& calls_;
    std::string failAt_;
    bool foreign_;
};

struct Rig {
    Calls calls; // outlives the engine, whose teardown still calls back
    // Declared before the engine for the same reason as calls: members are destroyed in reverse
    // order, and the listener below writes here for as long as the engine can report.
    Calls errors;
    engine::Engine engine;

    Rig() {
        // Keeps errors only, so reports of other severities cannot upset the exact comparisons.
        // The lambda holds this, so a Rig has to stay where it was built.
        engine.onReport.Add([this](engine::Severity severity, const std::string& text) {
            if (severity == engine::Severity::Error) {
                errors.push_back(text);
            }
        });
    }
    engine::SceneObject& Make(const std::string& name, std::string failAt = {}, bool foreign = false) {
        auto& object = engine.CreateObject(name);
        object.AddComponent<Faulty>(calls, std::move(failAt), foreign);
        return object;
    }
    bool Called(const std::string& call) const { return std::ranges::find(calls, call) != calls.end(); }
};

TEST(ErrorBoundaryTest, AFailingCallbackIsReportedAndTheFrameGoesOn) {
    struct Case {
        std::string failAt;
        bool foreign;
        std::string report;
    };
    // Middle part shared by the component reports; for Update the whole reads "Update of
    // (anonymous namespace)::Faulty on 'Bad' failed: Update went wrong". A message report names
    // the message and the object but no component type.
    const std::string bad = " of (anonymous namespace)::Faulty on 'Bad' failed: ";
    const std::vector<Case> cases = {
        {"message", false, "message OnText to 'Bad' failed: boom"},
        {"Start", false, "Start" + bad + "Start went wrong"},
        {"Update", false, "Update" + bad + "Update went wrong"},
        {"Update", true, "Update" + bad + "unknown error"},
        {"routine", false, "routine" + bad + "routine went wrong"},
        {"OnDisable", false, "OnDisable" + bad + "OnDisable went wrong"},
        {"OnDestroy", false, "OnDestroy" + bad + "OnDestroy went wrong"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failAt + (c.foreign ? " (not a std::exception)" : ""));
        // A fresh rig for each case starts with empty logs, so one case's report cannot count for
        // another.
        Rig rig;
        rig.Make("First");
        // The handle does not own the object: lock() reaches it before the frame, and expired()
        // tells afterwards whether it really went.
        engine::ObjectHandle faulty = rig.Make("Bad", c.failAt, c.foreign).Handle();
        rig.Make("Last");
        engine::ObjectHandle doomed = rig.Make("Doomed").Handle();
        // The posts wait in the inbox until Tick. The failing payload stands in the middle, so
        // there is a delivery after it to check.
        for (const char* payload : {"a", "boom", "c"}) {
            rig.engine.Inbox().Post({"Bad", "OnText", payload});
        }
        // These two callbacks run only when an object goes away, so Bad has to be destroyed in
        // these cases. Destroy does not remove it at once: Bad is still expected to receive "c" in
        // the coming frame.
        if (c.failAt == "OnDisable" || c.failAt == "OnDestroy") {
            rig.engine.Destroy(*faulty.lock());
        }
        // Doomed never fails itself; it shows that the destruction flush at the end still works
        // after an error earlier in the frame or in the flush.
        rig.engine.Destroy(*doomed.lock());

        rig.engine.Tick(0.1f);

        // Exactly one entry: the failure must be neither lost nor reported twice.
        EXPECT_EQ(rig.errors, Calls{c.report});
        // The callbacks after the failing one, of the same kind and of the rest of the frame.
        EXPECT_TRUE(rig.Called("Bad.OnText:c"));
        EXPECT_TRUE(rig.Called("Last.Start"));
        EXPECT_TRUE(rig.Called("Last.Update"));
        EXPECT_TRUE(rig.Called("Last.routine"));
        // The destruction flush: a failing OnDisable still lets OnDestroy run and the object go.
        EXPECT_TRUE(rig.Called("Doomed.OnDestroy"));
        EXPECT_TRUE(doomed.expired());
        if (c.failAt == "OnDisable") {
            EXPECT_TRUE(rig.Called("Bad.OnDestroy"));
            EXPECT_TRUE(faulty.expired());
        }
    }
}

TEST(ErrorBoundaryTest, AFailedRoutineEndsAndTheOthersKeepRunning) {
    Rig rig;
    rig.Make("Bad", "routine");
    rig.Make("Last");
    // Bad's routine throws in the first frame and is not resumed again, so it logs once and gives
    // one error, while Last's logs in all three frames.
    rig.engine.Run(3, 0.1f);
    EXPECT_EQ(std::ranges::count(rig.calls, "Bad.routine"), 1);
    EXPECT_EQ(std::ranges::count(rig.calls, "Last.routine"), 3);
    EXPECT_EQ(rig.errors.size(), 1u);
}

// The load destroys the scene that owns the component running this routine, while the step is
// still executing. The coroutine frame therefore has to outlive its owner until the throw has been
// handled.
engine::Routine UnloadOwnSceneThenFail(engine::Engine& engine) {
    co_await engine::NextFrame();
    engine.Scenes().Load("Empty");
    throw std::runtime_error("after the load");
}

TEST(ErrorBoundaryTest, ARoutineWhoseStepDestroyedItsOwnerIsReportedWithoutIt) {
    Rig rig;
    rig.engine.Scenes().Register("Empty", [](engine::Scene&) {});
    // Held as a handle because a plain reference would dangle once the Tick below has run the
    // load.
    engine::ObjectHandle owner = rig.Make("Owner").Handle();
    owner.lock()->GetComponent<Faulty>()->StartRoutine(UnloadOwnSceneThenFail(rig.engine));
    rig.engine.Tick(0.1f);
    EXPECT_TRUE(owner.expired());
    // With the owner gone there is no type or object name left to read, so the report does without
    // them.
    EXPECT_EQ(rig.errors, Calls{"routine of a destroyed component failed: after the load"});
}

// Counts its interface passes: the last callback of a frame.
class Drawn : public engine::Component {
public:
    int passes = 0;

protected:
    void OnGUI() override { ++passes; }
};

TEST(ErrorBoundaryTest, AFailingListenerOfAnEngineEventIsReportedAndTheOthersStillRun) {
    struct Case {
        std::string event;
        std::string report;
    };
    const std::vector<Case> cases = {
        {"late frame", "late-frame listener failed: listener went wrong"},
        {"scene loaded", "scene-loaded listener of 'Level' failed: listener went wrong"},
        {"scene loaded async", "scene-loaded listener of 'Level' failed: listener went wrong"},
        {"load completed", "completion listener of the load of 'Level' failed: listener went wrong"},
        {"focus", "application focus listener failed: listener went wrong"},
        {"pause", "application pause listener failed: listener went wrong"},
        {"quit", "application quit listener failed: listener went wrong"},
        {"url", "URL listener failed: listener went wrong"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        Rig rig;
        engine::Engine& engine = rig.engine;
        engine.Scenes().Register("Level", [](engine::Scene& scene) { scene.CreateObject("Ground"); });
        Drawn& drawn = engine.CreateObject("Screen").AddComponent<Drawn>();
        // Loading "Level" replaces the current scene. Without this the Screen object would go with
        // it, and drawn, a plain reference, would dangle when passes is read below.
        engine.Scenes().KeepAcrossLoads(drawn.Object());
        int later = 0;
        const auto fail = [] { throw std::runtime_error("listener went wrong"); };
        // A Subscription disconnects when destroyed, so they are stored here to stay connected
        // through the frames.
        std::vector<engine::Subscription> listeners;
        std::shared_ptr<engine::AsyncOperation> load;
        // Connects the failing listener first and the counting one second, so later grows only if
        // the raise goes on past the exception. The generic parameters let the same pair fit
        // events with different arguments.
        const auto listen = [&](auto& event) {
            listeners.push_back(event.Connect([fail](auto&&...) { fail(); }));
            listeners.push_back(event.Connect([&later](auto&&...) { ++later; }));
        };
        if (c.event == "late frame") {
            listen(engine.onLateFrame);
        } else if (c.event == "scene loaded") {
            listen(engine.Scenes().sceneLoaded);
            engine.Scenes().Load("Level");
        } else if (c.event == "scene loaded async") {
            listen(engine.Scenes().sceneLoaded);
            load = engine.Scenes().LoadAsync("Level");
        } else if (c.event == "load completed") {
            // The operation is returned before the load has finished, which leaves time to connect
            // to completed ahead of the first frame.
            load = engine.Scenes().LoadAsync("Level");
            listen(load->completed);
        } else if (c.event == "focus") {
            listen(engine.onApplicationFocus);
            engine.SetApplicationFocus(false);
        } else if (c.event == "pause") {
            listen(engine.onApplicationPause);
            engine.SetApplicationPaused(true);
        } else if (c.event == "quit") {
            listen(engine.onApplicationQuit);
            engine.Quit();
        } else {
            listen(engine.onOpenURL);
            engine.OpenURL("https://example.org");
        }

        ASSERT_NO_THROW(engine.Run(2, 0.1f));

        // The late-frame event is raised in each of the two frames, so it gives two calls and two
        // equal reports. The others are raised once.
        const int raises = c.event == "late frame" ? 2 : 1;
        EXPECT_EQ(later, raises);
        EXPECT_EQ(rig.errors, Calls(static_cast<std::size_t>(raises), c.report));
        // Holds for the paused and the quit case too: neither call keeps Run from doing both
        // frames.
        EXPECT_EQ(drawn.passes, 2) << "the interface pass still runs";
        // load stays null in the cases that start no asynchronous load. Where there is one, a
        // failing listener must not leave it unfinished.
        if (load) {
            EXPECT_TRUE(load->isDone);
        }
        // The prefix covers both "scene loaded" cases. The built object must still be there, since
        // the listener failed only after the builder was through.
        if (c.event.starts_with("scene") || c.event == "load completed") {
            EXPECT_NE(engine.Find("Ground"), nullptr);
        }
    }
}

TEST(ErrorBoundaryTest, AFailingBuilderOfAnAsynchronousLoadIsReportedAndTheNextLoadRuns) {
    Rig rig;
    engine::Engine& engine = rig.engine;
    // Throws halfway, after creating an object, so the failure hits a scene that is already partly
    // built.
    engine.Scenes().Register("Broken", [](engine::Scene& scene) {
        scene.CreateObject("Half");
        throw std::runtime_error("no ground");
    });
    engine.Scenes().Register("Menu", [](engine::Scene& scene) { scene.CreateObject("Title"); });
    std::vector<std::string> loaded;
    auto listener = engine.Scenes().sceneLoaded.Connect(
        [&](engine::Scene& scene, engine::LoadSceneMode) { loaded.push_back(scene.Name()); });
    // Both loads are queued before the frame, and a single Tick has to get through them, the
    // failed one included.
    auto broken = engine.Scenes().LoadAsync("Broken");
    auto menu = engine.Scenes().LoadAsync("Menu", engine::LoadSceneMode::Additive);
    int completions = 0;
    // A failed load still completes and raises completed once, but sceneLoaded is not raised for
    // it, so loaded ends up with "Menu" alone.
    auto completed = broken->completed.Connect([&] { ++completions; });

    ASSERT_NO_THROW(engine.Tick(0.1f));

    EXPECT_EQ(rig.errors, Calls{"loading scene 'Broken' failed: no ground"});
    EXPECT_TRUE(broken->isDone) << "whoever waits on the load goes on";
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(menu->isDone);
    EXPECT_EQ(loaded, std::vector<std::string>{"Menu"});
    EXPECT_NE(engine.Find("Title"), nullptr);
    // A builder called by app code fails in that caller.
    EXPECT_THROW(engine.Scenes().Load("Broken"), std::runtime_error);
}

// A component whose Awake fails, as one whose dependencies are missing does.
class FailingAwake : public engine::Component {
protected:
    void Awake() override { throw std::logic_error("missing dependency"); }
};

TEST(ErrorBoundaryTest, AnErrorInAppCodeStillReachesItsCaller) {
    Rig rig;
    engine::SceneObject& object = rig.Make("Bad", "message");

    // Called by app code, not by the frame: nothing is caught.
    EXPECT_THROW(rig.engine.DeliverMessage({"Bad", "OnText", "boom"}), std::runtime_error);
    EXPECT_THROW(object.SendMessage("OnText", "boom"), std::runtime_error);
    // AddComponent runs Awake within the call, so the exception comes straight out of it.
    EXPECT_THROW(rig.engine.CreateObject("Other").AddComponent<FailingAwake>(), std::logic_error);

    // Awake run by AddComponent inside a delivered message is that handler's call: its caller
    // sees the error before any boundary does.
    std::string caught;
    rig.engine.CreateObject("Spawner").AddComponent<Faulty>(rig.calls).RegisterMessage(
        "Spawn", [&](const std::string&) {
            try {
                rig.engine.CreateObject("Child").AddComponent<FailingAwake>();
            } catch (const std::logic_error& error) {
                caught = error.what();
            }
        });
    rig.engine.Inbox().Post({"Spawner", "Spawn", ""});
    rig.engine.Tick(0.1f);
    EXPECT_EQ(caught, "missing dependency");
    // Nothing is reported: the direct calls threw to their callers, and the handler caught the
    // last error itself before it could leave the message delivery.
    EXPECT_TRUE(rig.errors.empty());
}

} // namespace
