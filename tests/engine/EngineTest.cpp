/*
 * Checks the order in which the engine calls its components during frames and on quitting. Small
 * components append their name and the call to a shared list, and each test compares that list
 * with the expected sequence. Actions injected into an update or quit callback change the scene
 * while the engine is walking through it, which shows what takes effect at once and what waits for
 * the next frame.
 */
#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// Records its Start and Update, and runs what a test gives it in its Update.
class Step : public engine::Component {
public:
    Step(Calls& calls, std::string id) : calls_(calls), id_(std::move(id)) {}
    std::function<void()> onUpdate;

protected:
    void Start() override { calls_.push_back(id_ + ".Start"); }
    void Update() override {
        calls_.push_back(id_ + ".Update");
        if (onUpdate) {
            // Empties the member before running the action, so it happens in one update and a
            // later frame doesn't repeat it.
            std::exchange(onUpdate, nullptr)();
        }
    }

private:
    Calls& calls_;
    std::string id_;
};

// Has no Update of its own: the engine stops asking it, which must not hide the others.
class Quiet : public engine::Component {};

class EngineFrameTest : public ::testing::Test {
protected:
    Calls calls; // outlives the engine, whose teardown may still report
    engine::Engine engine;

    // Puts a Quiet in front of each Step, so every recorded update also shows that a component
    // without one doesn't stop its neighbours.
    Step& Add(const std::string& id) {
        auto& object = engine.CreateObject(id);
        object.AddComponent<Quiet>();
        return object.AddComponent<Step>(calls, id);
    }
    // Returns the calls of one frame alone; whatever was recorded earlier is dropped.
    Calls Frame() {
        calls.clear();
        engine.Tick(0.1f);
        return calls;
    }
};

TEST_F(EngineFrameTest, LaterComponentsOfAFrameSeeWhatEarlierOnesChanged) {
    Step& a = Add("a");
    Step& b = Add("b");
    Step& c = Add("c");
    // Uses up the Start calls, so the frames below show updates only.
    engine.Tick(0.1f);
    EXPECT_EQ(Frame(), (Calls{"a.Update", "b.Update", "c.Update"}));

    // Disabling and deactivating act within the running frame, so b and c are skipped. The
    // component added here waits: its Start and first Update come in the next frame.
    a.onUpdate = [&] {
        b.SetEnabled(false);
        c.Object().SetActive(false);
        a.Object().AddComponent<Step>(calls, "d");
    };
    EXPECT_EQ(Frame(), (Calls{"a.Update"}));
    // Starts run ahead of all updates, so d.Start precedes a.Update. In the updates d follows a
    // because it sits on the same object, ahead of those created later.
    EXPECT_EQ(Frame(), (Calls{"d.Start", "a.Update", "d.Update"}));

    a.onUpdate = [&] { engine.Destroy(a.Object()); };
    // b and c were started before, so switching them on again brings back their updates without a
    // second Start.
    b.SetEnabled(true);
    c.Object().SetActive(true);
    // The destroyed object still runs out its frame; the next frame has none of it.
    EXPECT_EQ(Frame(), (Calls{"a.Update", "d.Update", "b.Update", "c.Update"}));
    EXPECT_EQ(Frame(), (Calls{"b.Update", "c.Update"}));
}

TEST_F(EngineFrameTest, ComponentsFoundToTakeNoUpdateLeaveTheFrameWithoutCountingAsAChange) {
    Add("a");
    Add("b");
    // Read after the objects are made, so a difference later could only come from the frames
    // themselves.
    const std::uint64_t version = engine.HierarchyVersion();
    const std::uint64_t started = engine.StartedComponents();
    EXPECT_EQ(Frame(), (Calls{"a.Start", "b.Start", "a.Update", "b.Update"}));
    EXPECT_EQ(engine.StartedComponents(), started + 4); // each object's Quiet and Step
    EXPECT_EQ(engine.HierarchyVersion(), version);
    EXPECT_EQ(Frame(), (Calls{"a.Update", "b.Update"}));
    EXPECT_EQ(engine.StartedComponents(), started + 4);
    EXPECT_EQ(engine.HierarchyVersion(), version);
}

TEST_F(EngineFrameTest, AnObjectMovedUnderAnInactiveParentStopsBetweenFrames) {
    Step& a = Add("a");
    auto& hidden = engine.CreateObject("hidden");
    hidden.SetActive(false);
    engine.Tick(0.1f);
    EXPECT_EQ(Frame(), (Calls{"a.Update"}));
    // The object's own active flag is untouched; the inactive parent alone silences it, and
    // activating the parent brings the updates back without another Start.
    a.Object().SetParent(hidden);
    EXPECT_EQ(Frame(), Calls{});
    hidden.SetActive(true);
    EXPECT_EQ(Frame(), (Calls{"a.Update"}));
}

} // namespace

namespace {

// Records its quit; the first one to quit hides the second's object or throws.
class Quitter : public engine::Component {
public:
    Quitter(Calls& calls, std::string id) : calls_(calls), id_(std::move(id)) {}
    std::function<void()> onQuit;

protected:
    void OnApplicationQuit() override {
        calls_.push_back(id_ + ".Quit");
        if (onQuit) {
            onQuit();
        }
    }

private:
    Calls& calls_;
    std::string id_;
};

TEST_F(EngineFrameTest, QuittingTellsTheLiveComponentsThenTheListeners) {
    auto& first = engine.CreateObject("First").AddComponent<Quitter>(calls, "first");
    auto& hidden = engine.CreateObject("Hidden");
    hidden.AddComponent<Quitter>(calls, "hidden");
    hidden.SetActive(false);
    engine.CreateObject("Disabled").AddComponent<Quitter>(calls, "disabled").SetEnabled(false);
    auto& kept = engine.CreateObject("Kept");
    kept.AddComponent<Quitter>(calls, "kept");
    // A kept object is told after those of the scene: it quits behind "failing" although it was
    // created first.
    engine.Scenes().KeepAcrossLoads(kept);
    auto& later = engine.CreateObject("Later");
    later.AddComponent<Quitter>(calls, "later");
    auto& failing = engine.CreateObject("Failing").AddComponent<Quitter>(calls, "failing");
    // The error must not end the quitting: it is reported, and the kept component and the listener
    // still get their turn.
    failing.onQuit = [] { throw std::runtime_error("disk gone"); };
    // The first hides one that would quit after it: that one is not told.
    first.onQuit = [&] { later.SetActive(false); };
    std::vector<std::string> errors;
    auto reports = engine.onReport.Connect([&](engine::Severity severity, const std::string& text) {
        if (severity == engine::Severity::Error) {
            errors.push_back(text);
        }
    });
    auto listener = engine.onApplicationQuit.Connect([&] { calls.push_back("listener"); });
    engine.Tick(0.1f);
    calls.clear();

    engine.Quit();

    // "hidden" and "disabled" are missing because they were off before the quit, "later" because
    // it was switched off during it.
    EXPECT_EQ(calls, (Calls{"first.Quit", "failing.Quit", "kept.Quit", "listener"}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("OnApplicationQuit"), std::string::npos) << errors[0];
}

} // namespace
