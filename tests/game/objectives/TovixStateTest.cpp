/*
 * Pins down the life of a state: Begin notifies, Loop adds the frame time to both timers and then
 * notifies, and End notifies before it sets Time back to zero, while AccumulateTime keeps growing
 * across visits. The tests call these steps by hand and the listeners write what they saw to a
 * log, which so shows both the order of calls and the timer values at that moment. Subscriptions
 * are found again by owner and method, or by an explicit key. The timers live in an info object
 * that several states may share.
 */
#include "game/objectives/TovixState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace {

using Havlora::StateInfo;
using Havlora::TovixState;

struct ZoneInfo : StateInfo {
    int zone = 0;
};

// Records what each handler saw, as "<id>.<kind> t=<Time> acc=<AccumulateTime>".
class Listener {
public:
    Listener(std::vector<std::string>& log, std::string id) : log_(log), id_(std::move(id)) {}
    virtual ~Listener() = default;

    // Virtual, unlike the other two, so a test can show that a pointer to this member reaches an
    // override.
    virtual void OnBegin(const ZoneInfo& info) { Record("Begin", info); }
    void OnLoop(const ZoneInfo& info) { Record("Loop", info); }
    void OnEnd(const ZoneInfo& info) { Record("End", info); }

protected:
    void Record(const std::string& kind, const ZoneInfo& info) {
        log_.push_back(id_ + "." + kind + " t=" + Fmt(info.Time) + " acc=" + Fmt(info.AccumulateTime));
    }

private:
    // Adding 0.5 before the cut to int rounds to the nearest millisecond, for times that are not
    // negative: 0.25 s becomes 250.5 and then 250.
    static std::string Fmt(float v) { return std::to_string(static_cast<int>(v * 1000.0f + 0.5f)); }
    std::vector<std::string>& log_;
    std::string id_;
};

class LoudListener : public Listener {
public:
    using Listener::Listener;
    void OnBegin(const ZoneInfo& info) override { Record("LoudBegin", info); }
};

class TovixStateTest : public ::testing::Test {
protected:
    // Declared before the listeners, which hold a reference to it, so it is built first and
    // destroyed last.
    std::vector<std::string> log;
    Listener a{log, "a"};
    Listener b{log, "b"};
    TovixState<ZoneInfo> state;

    void Subscribe(Listener& l) {
        state.AddSuscriber(l, &Listener::OnBegin, &Listener::OnLoop, &Listener::OnEnd);
    }
};

TEST_F(TovixStateTest, LoopCountsTheFrameBeforeNotifyingAndEndClearsTimeAfter) {
    Subscribe(a);
    engine::Engine engine;
    state.Begin();
    // Begin alone does not make the state active; the first Loop does.
    EXPECT_FALSE(state.IsActive());
    for (int i = 0; i < 3; ++i) {
        engine.Tick(0.25f);
        state.Loop(engine.GetTime());
        EXPECT_TRUE(state.IsActive());
    }
    state.End();
    EXPECT_FALSE(state.IsActive());
    // On the second visit Time starts from zero again, but AccumulateTime goes on from 750 ms to
    // 750 + 500 = 1250.
    state.Begin();
    engine.Tick(0.5f);
    state.Loop(engine.GetTime());

    EXPECT_EQ(log,
              (std::vector<std::string>{"a.Begin t=0 acc=0", "a.Loop t=250 acc=250", "a.Loop t=500 acc=500",
                                        "a.Loop t=750 acc=750", "a.End t=750 acc=750", "a.Begin t=0 acc=750",
                                        "a.Loop t=500 acc=1250"}));
    EXPECT_FLOAT_EQ(state.Info().Time, 0.5f);
}

TEST_F(TovixStateTest, LoopUsesTheScaledFrameTime) {
    engine::Engine engine;
    engine.SetTimeScale(0.5f);
    engine.Tick(0.2f);
    state.Loop(engine.GetTime());
    EXPECT_FLOAT_EQ(state.Info().Time, 0.1f);
    EXPECT_FLOAT_EQ(state.Info().AccumulateTime, 0.1f);
}

TEST_F(TovixStateTest, EndWithoutLoopStillNotifiesWithZeroTime) {
    Subscribe(a);
    state.End();
    EXPECT_EQ(log, (std::vector<std::string>{"a.End t=0 acc=0"}));
}

TEST_F(TovixStateTest, SubscribersRunInTheOrderAdded) {
    // b goes in first, so an order by name or by declaration would fail here.
    Subscribe(b);
    Subscribe(a);
    state.Begin();
    EXPECT_EQ(log, (std::vector<std::string>{"b.Begin t=0 acc=0", "a.Begin t=0 acc=0"}));
}

TEST_F(TovixStateTest, AbsentCallbacksAreSkipped) {
    // An empty handler is not stored at all, so the counts below are 0, 1 and 1 rather than 2
    // each.
    state.AddSuscriber(nullptr, TovixState<ZoneInfo>::Handler(a, &Listener::OnLoop), nullptr);
    state.AddSuscriber(b, nullptr, nullptr, &Listener::OnEnd);
    EXPECT_EQ(state.BeginNotify.Count(), 0u);
    EXPECT_EQ(state.LoopNotify.Count(), 1u);
    EXPECT_EQ(state.EndNotify.Count(), 1u);
    state.Begin();
    state.Loop(0.1f);
    state.End();
    EXPECT_EQ(log, (std::vector<std::string>{"a.Loop t=100 acc=100", "b.End t=100 acc=100"}));
}

TEST_F(TovixStateTest, RemoveByOwnerAndMethodLeavesOnlyThatSubscription) {
    Subscribe(a);
    Subscribe(b);
    // Handlers made again from the same object and members find the earlier subscription.
    state.RemoveSuscriber(a, &Listener::OnBegin, &Listener::OnLoop, &Listener::OnEnd);
    state.Begin();
    state.Loop(0.1f);
    state.End();
    EXPECT_EQ(log,
              (std::vector<std::string>{"b.Begin t=0 acc=0", "b.Loop t=100 acc=100", "b.End t=100 acc=100"}));

    // Removing what was never added, or only part of it, touches nothing else.
    state.RemoveSuscriber(a, &Listener::OnBegin, nullptr, nullptr);
    state.RemoveSuscriber(b, nullptr, &Listener::OnLoop, nullptr);
    EXPECT_EQ(state.BeginNotify.Count(), 1u);
    EXPECT_EQ(state.LoopNotify.Count(), 0u);
    EXPECT_EQ(state.EndNotify.Count(), 1u);
}

TEST_F(TovixStateTest, ExplicitKeysAddAndRemoveFreeCallbacks) {
    int calls = 0;
    // A lambda can't be compared with another, so the key stands for the callback when it is
    // removed.
    engine::CallbackKey key{.owner = &calls, .serial = 7};
    TovixState<ZoneInfo>::Handler handler(key, [&](const ZoneInfo&) { ++calls; });
    state.AddSuscriber(handler, handler, nullptr);
    state.Begin();
    state.Loop(0.1f);
    // Only the Begin entry goes. What counts is the first Begin and both Loops, which makes 3.
    state.RemoveSuscriber(handler, nullptr, nullptr);
    state.Begin();
    state.Loop(0.1f);
    EXPECT_EQ(calls, 3);
}

TEST_F(TovixStateTest, BaseMembersCallTheOverrideAndRemoveByTheSameIdentity) {
    LoudListener loud{log, "l"};
    state.AddSuscriber(loud, &Listener::OnBegin, nullptr, nullptr);
    state.Begin();
    state.RemoveSuscriber(loud, &Listener::OnBegin, nullptr, nullptr);
    state.Begin();
    EXPECT_EQ(log, (std::vector<std::string>{"l.LoudBegin t=0 acc=0"}));
}

TEST_F(TovixStateTest, RevokeSilencesEveryoneButTimersStillRun) {
    Subscribe(a);
    state.Revoke();
    state.Begin();
    state.Loop(0.3f);
    EXPECT_FLOAT_EQ(state.Info().Time, 0.3f);
    state.End();
    EXPECT_TRUE(log.empty());
    EXPECT_FLOAT_EQ(state.Info().Time, 0.0f);
    EXPECT_FLOAT_EQ(state.Info().AccumulateTime, 0.3f);
}

TEST_F(TovixStateTest, SubscriberMayLeaveWhileBeingNotified) {
    // Declared empty first because the lambda refers to it, and by the time it runs it must see
    // the handler assigned below.
    TovixState<ZoneInfo>::Handler self;
    int calls = 0;
    self = TovixState<ZoneInfo>::Handler(engine::CallbackKey{.owner = &calls}, [&](const ZoneInfo&) {
        ++calls;
        state.RemoveSuscriber(self, nullptr, nullptr);
    });
    state.AddSuscriber(self, nullptr, nullptr);
    // a comes after the handler that removes itself, so its two records show that the removal
    // doesn't make the first Begin skip the next subscriber.
    Subscribe(a);
    state.Begin();
    state.Begin();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.size(), 2u);
}

TEST(TovixStateSharing, StatesOverOneInfoShareTheirTimers) {
    auto info = std::make_shared<ZoneInfo>();
    info->zone = 3;
    TovixState<ZoneInfo> normal(info);
    TovixState<ZoneInfo> active(info);
    normal.Begin();
    normal.Loop(0.5f);
    // End clears the shared Time, so the other state counts its 0.25 s from zero, while the
    // accumulated time is 0.5 + 0.25 = 0.75 s.
    normal.End();
    active.Begin();
    active.Loop(0.25f);
    EXPECT_FLOAT_EQ(info->Time, 0.25f);
    EXPECT_FLOAT_EQ(info->AccumulateTime, 0.75f);
    EXPECT_EQ(&normal.Info(), &active.Info());
    EXPECT_EQ(active.Info().zone, 3);
    // There is no state without timers: a null info is refused on construction.
    EXPECT_THROW(TovixState<ZoneInfo>(nullptr), std::invalid_argument);
}

TEST(TovixStateSharing, DefaultStateMakesFreshTimers) {
    TovixState<> state;
    EXPECT_EQ(state.Info().Time, 0.0f);
    EXPECT_EQ(state.Info().AccumulateTime, 0.0f);
    EXPECT_FALSE(state.IsActive());
}

} // namespace
