#include "game/feedbacks/TovixFeedback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../objectives/ObjectiveHarness.h"

namespace {

using Havlora::ITovixPausable;
using Havlora::TovixFeedback;
using objective_test::BrushObjective;
using objective_test::Call;
using objective_test::EBrushStateType;
using objective_test::Game;
using objective_test::RecordingFeedback;
using objective_test::Zone;
using Texts = std::vector<std::string>;

// Overrides one handler only; the others stay the base's empty ones.
class CompletingCounter : public TovixFeedback {
public:
    int loops = 0;
    float lastTime = 0;
    void OnCompletingLoop(const Info& info) override {
        TovixFeedback::OnCompletingLoop(info);
        ++loops;
        lastTime = info.Time;
    }
};

class Spawned : public engine::Component, public ITovixPausable {
public:
    Texts* log = nullptr;
    // Run when it is told, after it logged.
    std::function<void()> onPause;
    void Pause(bool isLock) override {
        log->push_back(Object().Name() + (isLock ? " paused" : " resumed"));
        if (onPause) {
            onPause();
        }
    }
};

class TovixFeedbackTest : public ::testing::Test {
protected:
    RecordingFeedback& MakeGlobal(const std::string& id = "global") {
        auto& feedback = g.engine.CreateObject(id).AddComponent<RecordingFeedback>();
        feedback.id = id;
        feedback.calls = &g.calls;
        return feedback;
    }
    void AttachToAll(TovixFeedback& feedback) {
        for (auto& objective : g.objectives) {
            feedback.AttachToObjective(*objective);
        }
    }
    // A stretch of play that changes every zone's state and loops each.
    void PlayEveryZone() {
        for (int z = 0; z < 5; ++z) {
            g.SetObjective(z);
            g.Brush(z);
            g.Frame();
        }
    }
    // Calls other than Loop of one feedback, as short texts.
    Texts Of(const std::string& id) const {
        Texts out;
        for (const Call& c : g.calls) {
            if (c.feedback == id && c.kind != "Loop") {
                out.push_back(c.Short());
            }
        }
        return out;
    }
    std::size_t CallsOf(const std::string& id) const {
        std::size_t n = 0;
        for (const Call& c : g.calls) {
            n += c.feedback == id ? 1 : 0;
        }
        return n;
    }

    Game g;
};

TEST_F(TovixFeedbackTest, AttachTurnsTheFeedbackOnAndCallsTheDerivedOverrides) {
    auto& object = g.engine.CreateObject("Counter");
    auto& counter = object.AddComponent<CompletingCounter>();
    counter.SetEnabled(false);
    object.SetActive(false);
    EXPECT_EQ(counter.Objectif(), nullptr);

    counter.AttachToObjective(g.Objective(1));
    counter.AttachToObjective(g.Objective(3));
    EXPECT_TRUE(object.ActiveSelf());
    EXPECT_TRUE(counter.Enabled());
    EXPECT_EQ(counter.Objectif(), &g.Objective(3));

    g.SetObjective(1);
    g.Brush(1);
    g.Frames(2);
    EXPECT_EQ(counter.loops, 3);
    EXPECT_FLOAT_EQ(counter.lastTime, 0.3f);
    g.SetObjective(3);
    g.Brush(3);
    EXPECT_EQ(counter.loops, 4); // zone 1 left Completing, zone 3 looped it once
}

TEST_F(TovixFeedbackTest, SubscriptionsAreLeftByIdentityExactlyAsJoined) {
    auto& a = MakeGlobal("a");
    auto& b = MakeGlobal("b");
    a.Object().SetActive(false);
    a.SuscribeToObjective(g.Objective(2));
    EXPECT_EQ(a.Objectif(), nullptr);
    EXPECT_FALSE(a.Object().ActiveSelf());
    a.Object().SetActive(true);
    a.SuscribeToObjective(g.Objective(3));
    b.AttachToObjective(g.Objective(2));
    // A value that is no state joins nothing.
    a.FollowHookTarget(g.Objective(4), EBrushStateType::Max);
    a.UnfollowHookTarget(g.Objective(4), static_cast<EBrushStateType>(7));

    // Leaving zone 2 keeps zone 3, and b's own handlers on zone 2.
    a.Unsuscribe(g.Objective(2));
    a.UnfollowHookTarget(g.Objective(3), EBrushStateType::Normal);
    g.calls.clear();
    g.SetObjective(3); // zone 3 Normal -> Active
    g.SetObjective(2); // zone 3 Active -> Normal, zone 2 Normal -> Active
    EXPECT_EQ(Of("a"), (Texts{"z3 Active.Begin", "z3 Active.End"}));
    EXPECT_EQ(Of("b"), (Texts{"z2 Normal.End", "z2 Active.Begin"}));

    // Following one state twice is heard twice, and unfollowing once leaves one.
    a.FollowHookTarget(g.Objective(2), EBrushStateType::Active);
    a.FollowHookTarget(g.Objective(2), EBrushStateType::Active);
    a.UnfollowHookTarget(g.Objective(2), EBrushStateType::Active);
    g.calls.clear();
    g.Brush(2);
    EXPECT_EQ(Of("a"), Texts{"z2 Active.End"});
    EXPECT_EQ(Of("b"), (Texts{"z2 Active.End", "z2 Completing.Begin"}));
}

// A game-wide feedback hears all five objectives; releasing it must leave all five, not only
// the last one attached.
TEST_F(TovixFeedbackTest, ReleaseLeavesEveryObjectiveJoinedAndDestroysTheObject) {
    auto& global = MakeGlobal();
    AttachToAll(global);
    ASSERT_EQ(global.Objectif(), &g.Objective(4));
    PlayEveryZone();
    for (int z = 0; z < 5; ++z) {
        EXPECT_NE(std::count_if(g.calls.begin(), g.calls.end(),
                                [&](const Call& c) { return c.feedback == "global" && c.zone == z; }),
                  0)
            << z;
    }
    g.SetObjective(1); // zones 1 and 4 have a state to leave at release
    g.calls.clear();

    engine::ObjectHandle handle = global.Object().Handle();
    global.Release();
    // The game's end releases its feedbacks, then the objectives, in one frame; the object
    // itself goes only at the end of that frame.
    for (auto& objective : g.objectives) {
        objective->Release();
    }
    EXPECT_EQ(CallsOf("global"), 0u);
    EXPECT_EQ(g.Transitions(),
              (Texts{"z1 Active.End", "z1 Normal.Begin", "z4 Brushing.End", "z4 Normal.Begin"}));
    g.Frame();
    EXPECT_TRUE(handle.expired() || handle.lock()->IsDestroyed());
    EXPECT_EQ(g.engine.Find("global"), nullptr);
    for (auto& objective : g.objectives) {
        for (auto type : {EBrushStateType::Normal, EBrushStateType::Active, EBrushStateType::Brushing,
                          EBrushStateType::Completing}) {
            auto& state = objective->GetState(type);
            // Only the zone's own tooth feedbacks are left.
            std::size_t teeth = objective->Teeth()->size();
            EXPECT_EQ(state.BeginNotify.Count(), teeth);
            EXPECT_EQ(state.LoopNotify.Count(), teeth);
            EXPECT_EQ(state.EndNotify.Count(), teeth);
        }
    }
}

TEST_F(TovixFeedbackTest, DestroyedFeedbacksAreNeverCalled) {
    // One destroyed while attached, one on an object that never woke.
    auto& destroyed = MakeGlobal("destroyed");
    AttachToAll(destroyed);
    auto& sleeper = g.engine.CreateObject("sleeper");
    sleeper.SetActive(false);
    auto& asleep = sleeper.AddComponent<RecordingFeedback>();
    asleep.id = "asleep";
    asleep.calls = &g.calls;
    asleep.SuscribeToObjective(g.Objective(0));
    asleep.SuscribeToObjective(g.Objective(1));

    g.engine.Destroy(destroyed.Object());
    g.engine.Destroy(sleeper);
    g.Frame();
    g.calls.clear();
    PlayEveryZone();
    EXPECT_EQ(CallsOf("destroyed"), 0u);
    EXPECT_EQ(CallsOf("asleep"), 0u);
    EXPECT_GT(g.calls.size(), 0u);

    // A tooth destroyed mid-game takes its feedback out of its objective's lists.
    std::size_t before = g.Objective(2).GetState(EBrushStateType::Completing).LoopNotify.Count();
    g.engine.Destroy(g.feedbacks[2][1]->Object());
    g.Frame();
    EXPECT_EQ(g.Objective(2).GetState(EBrushStateType::Completing).LoopNotify.Count(), before - 1);
}

// Releases another feedback from inside its own Active.Begin.
class Releaser : public RecordingFeedback {
public:
    TovixFeedback* victim = nullptr;
    void OnActiveBegin(const Info& info) override {
        RecordingFeedback::OnActiveBegin(info);
        if (victim != nullptr) {
            std::exchange(victim, nullptr)->Release();
        }
    }
};

TEST_F(TovixFeedbackTest, AFeedbackReleasedInsideANotificationHearsNoMoreOfIt) {
    auto& releaser = g.engine.CreateObject("releaser").AddComponent<Releaser>();
    releaser.id = "releaser";
    releaser.calls = &g.calls;
    auto& victim = MakeGlobal("victim");
    auto& bystander = MakeGlobal("bystander");
    releaser.victim = &victim;
    for (TovixFeedback* feedback : std::initializer_list<TovixFeedback*>{&releaser, &victim, &bystander}) {
        feedback->AttachToObjective(g.Objective(3));
    }

    g.calls.clear();
    g.SetObjective(3); // zone 3 Normal -> Active: the releaser is told first
    EXPECT_EQ(Of("releaser"), (Texts{"z3 Normal.End", "z3 Active.Begin"}));
    EXPECT_EQ(Of("victim"), Texts{"z3 Normal.End"});
    EXPECT_EQ(Of("bystander"), (Texts{"z3 Normal.End", "z3 Active.Begin"}));

    g.calls.clear();
    g.Brush(3);
    EXPECT_EQ(CallsOf("victim"), 0u);
    EXPECT_EQ(Of("bystander"), (Texts{"z3 Active.End", "z3 Completing.Begin"}));
}

TEST_F(TovixFeedbackTest, FeedbackOutlivingItsObjectiveLeavesSafely) {
    auto& global = MakeGlobal();
    AttachToAll(global);
    g.objectives.pop_back(); // zone 4's objective is gone
    EXPECT_EQ(global.Objectif(), nullptr);
    global.Release();
    g.Frame();
    g.calls.clear();
    PlayEveryZone();
    EXPECT_EQ(CallsOf("global"), 0u);
}

TEST_F(TovixFeedbackTest, PauseReachesEveryLivePausableInOrder) {
    Texts log;
    auto& feedback = MakeGlobal();
    std::vector<Spawned*> spawned;
    for (const char* name : {"first", "second", "third"}) {
        auto& s = g.engine.CreateObject(name).AddComponent<Spawned>();
        s.log = &log;
        feedback.AddPausable(s.WeakFromThis<Spawned>());
        spawned.push_back(&s);
    }
    feedback.AddPausable({});
    EXPECT_EQ(feedback.Pausables().size(), 3u);

    feedback.Pause(true);
    EXPECT_TRUE(feedback.IsPaused());
    EXPECT_EQ(log, (Texts{"first paused", "second paused", "third paused"}));

    log.clear();
    feedback.RemovePausable(spawned[1]->WeakFromThis<Spawned>());
    feedback.RemovePausable({});
    g.engine.Destroy(spawned[2]->Object());
    g.Frame();
    feedback.Pause(false);
    EXPECT_FALSE(feedback.IsPaused());
    EXPECT_EQ(log, Texts{"first resumed"});
}

// The game tells its feedbacks of a pause once, when it begins: what they spawn meanwhile, or
// change while they pause, must still end up in the feedback's state.
TEST_F(TovixFeedbackTest, APausableAddedDuringAPauseIsPausedAtOnceAndOneRemovedMeanwhileIsNotTold) {
    Texts log;
    auto& feedback = MakeGlobal();
    const auto spawn = [&](const char* name) -> Spawned& {
        auto& s = g.engine.CreateObject(name).AddComponent<Spawned>();
        s.log = &log;
        return s;
    };
    Spawned& first = spawn("first");
    Spawned& second = spawn("second");
    Spawned& late = spawn("late");
    feedback.AddPausable(first.WeakFromThis<Spawned>());
    feedback.AddPausable(second.WeakFromThis<Spawned>());
    // The first, as it pauses, drops the second and brings a new one.
    bool changed = false;
    first.onPause = [&] {
        if (!std::exchange(changed, true)) {
            feedback.RemovePausable(second.WeakFromThis<Spawned>());
            feedback.AddPausable(late.WeakFromThis<Spawned>());
        }
    };
    feedback.Pause(true);
    EXPECT_EQ(log, (Texts{"first paused", "late paused"}));
    EXPECT_EQ(feedback.Pausables().size(), 2u);

    log.clear();
    Spawned& spawnedInPause = spawn("spawned in the pause");
    feedback.AddPausable(spawnedInPause.WeakFromThis<Spawned>());
    EXPECT_EQ(log, Texts{"spawned in the pause paused"});

    log.clear();
    feedback.Pause(false);
    feedback.AddPausable(spawn("spawned in play").WeakFromThis<Spawned>());
    EXPECT_EQ(log, (Texts{"first resumed", "late resumed", "spawned in the pause resumed"}));
}

TEST_F(TovixFeedbackTest, CallerTargetsAreTheTeethOfTheObjectiveZoneOnly) {
    // The second tooth of zone 2 aims at its anchor, the first at itself.
    auto& anchor = g.engine.CreateObject("Anchor");
    anchor.position = {7, 8, 9};
    g.teeth[2][1].lock()->RealTransform = anchor.Handle();

    auto& feedback = MakeGlobal();
    AttachToAll(feedback);
    const auto& info = g.Objective(2).GetState(EBrushStateType::Normal).Info();
    EXPECT_TRUE(feedback.GetCallerTargets(info).empty()); // zone 0 is the objective so far

    g.SetObjective(2);
    auto targets = feedback.GetCallerTargets(info);
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0].Target.lock().get(), &g.teeth[2][0].lock()->Object());
    EXPECT_EQ(targets[0].Position, (engine::Vector3{2, 0, 0}));
    EXPECT_EQ(targets[1].Target.lock().get(), &g.teeth[2][1].lock()->Object());
    EXPECT_EQ(targets[1].Position, (engine::Vector3{7, 8, 9}));
    for (const auto& target : targets) {
        EXPECT_EQ(target.Objective.Get(), &g.Objective(4)); // the feedback's Objectif
    }
    EXPECT_TRUE(feedback.GetCallerTargets(g.Objective(3).CurrentState().Info()).empty());
}

TEST_F(TovixFeedbackTest, ReleaseOfAFeedbackNeverAttachedOnlyDestroysItsObject) {
    auto& feedback = MakeGlobal("lonely");
    feedback.Release();
    g.Frame();
    EXPECT_EQ(g.engine.Find("lonely"), nullptr);
    EXPECT_TRUE(g.Objective(0).IsState(EBrushStateType::Normal));
}

} // namespace
