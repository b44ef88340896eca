/*
 * Checks connections that undo themselves: when a Subscription lets go of its handler, how it
 * behaves when moved or when its event dies first, and what a Sink passes on to its event. The
 * last test covers weak references, which read as null after their object has gone but still
 * compare by the object they were made for. Most checks raise an event with distinct numbers, so
 * the recorded values show which handler was connected at which time.
 */
#include "engine/core/Event.h"
#include "engine/core/Weakable.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

struct Listener {
    std::vector<int> seen;
    void OnValue(int v) { seen.push_back(v); }
};

TEST(SubscriptionTest, DisconnectsWhenResetDestroyedOrMovedOver) {
    engine::Event<int> event;
    Listener a;
    Listener b;
    engine::Subscription first = event.Connect(a, &Listener::OnValue);
    {
        engine::Subscription scoped = event.Connect(b, &Listener::OnValue);
        event.Raise(1);
    }
    event.Raise(2);
    EXPECT_EQ(a.seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(b.seen, (std::vector<int>{1}));

    // Moving hands the connection on; assigning over a live one drops the old one.
    engine::Subscription moved = std::move(first);
    // Ownership has passed to moved, so first reports no connection and its end will not
    // disconnect the handler.
    EXPECT_FALSE(first.Connected());
    EXPECT_TRUE(moved.Connected());
    event.Raise(3);
    // Drops the connection of a, so the raise of 4 reaches only the new handler, which stores 4 *
    // 10 = 40 in b.
    moved = event.Connect([&](int v) { b.seen.push_back(v * 10); });
    event.Raise(4);
    EXPECT_EQ(a.seen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(b.seen, (std::vector<int>{1, 40}));

    moved.Reset();
    // A second Reset finds nothing to disconnect and has no effect.
    moved.Reset();
    EXPECT_EQ(event.Count(), 0u);
}

TEST(SubscriptionTest, AssigningOverAConnectionOfTheSameHandlerKeepsTheNewOne) {
    // One object's handler connected twice shares its key; the old connection must not take
    // the new one with it, whichever of the two is assigned over the other.
    for (const bool newerOverOlder : {true, false}) {
        SCOPED_TRACE(newerOverOlder ? "newer over older" : "older over newer");
        engine::Event<int> event;
        Listener a;
        engine::Subscription older = event.Connect(a, &Listener::OnValue);
        engine::Subscription newer = event.Connect(a, &Listener::OnValue);
        engine::Subscription& kept = newerOverOlder ? older : newer;
        // One connection is dropped and the other taken over, so exactly one of the two equal
        // entries must remain: the raise of 1 is seen once and Count() is 1.
        kept = std::move(newerOverOlder ? newer : older);
        event.Raise(1);
        EXPECT_TRUE(kept.Connected());
        EXPECT_EQ(event.Count(), 1u);
        EXPECT_EQ(a.seen, (std::vector<int>{1}));
        kept.Reset();
        event.Raise(2);
        EXPECT_EQ(a.seen, (std::vector<int>{1}));
        EXPECT_EQ(event.Count(), 0u);
    }

    // The usual form: a member assigned again from Connect while still connected.
    engine::Event<int> event;
    Listener a;
    engine::Subscription member = event.Connect(a, &Listener::OnValue);
    member = event.Connect(a, &Listener::OnValue);
    event.Raise(3);
    EXPECT_EQ(a.seen, (std::vector<int>{3}));
    EXPECT_EQ(event.Count(), 1u);
}

TEST(SubscriptionTest, ResetInsideARaiseSilencesTheRestOfThatRaiseOnlyForItself) {
    engine::Event<int> event;
    std::vector<std::string> calls;
    // Declared empty ahead of first, whose handler refers to it, and connected after it, so that
    // its turn in the raise comes later than the Reset.
    engine::Subscription late;
    auto first = event.Connect([&](int) {
        calls.push_back("first");
        late.Reset();
    });
    late = event.Connect([&](int) { calls.push_back("late"); });
    // A plain callback keeps the snapshot behaviour: it is still called after a removal.
    auto key = event.Add([&](int) { calls.push_back("plain"); });
    event.Add([&](int) { event.Remove(key); });
    event.Raise(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "plain"}));
}

TEST(SubscriptionTest, OutlivingTheEventIsSafe) {
    engine::Subscription subscription;
    {
        // Ends before the subscription does, so the Reset below must cope with an event that no
        // longer exists.
        engine::Event<int> event;
        subscription = event.Connect([](int) {});
    }
    subscription.Reset();
    EXPECT_FALSE(subscription.Connected());
}

TEST(SubscriptionTest, SinkAddsAndRemovesOnly) {
    engine::Event<int> event;
    engine::Sink<int> sink(event);
    Listener a;
    auto subscription = sink.Connect(a, &Listener::OnValue);
    sink.Add(a, &Listener::OnValue);
    event.Raise(5);
    sink.Remove(a, &Listener::OnValue);
    event.Raise(6);
    subscription.Reset();
    event.Raise(7);
    // 5 arrives twice, through the connection and the plain Add. Remove takes one entry away, so 6
    // arrives once, and after Reset nothing is left to receive 7.
    EXPECT_EQ(a.seen, (std::vector<int>{5, 5, 6}));
}

struct Watched : engine::Weakable<Watched> {
    int value = 7;
};

TEST(WeakRefTest, ReadsAsNullOnceTheObjectIsGoneAndKeepsItsIdentity) {
    // The optional lets the test end the object's life with reset() while the references to it
    // live on.
    std::optional<Watched> object(std::in_place);
    engine::WeakRef<Watched> ref = object->MakeWeakRef();
    engine::WeakRef<Watched> same = object->MakeWeakRef();
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->value, 7);
    EXPECT_EQ(ref, same);

    // A copy is another object with its own link.
    Watched copy = *object;
    EXPECT_FALSE(copy.MakeWeakRef() == ref);

    object.reset();
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_TRUE(ref.IsNull());
    // Equality does not rest on the pointer read, which is null for both by now. An empty
    // reference also reads as null, yet it differs from one whose object has died.
    EXPECT_EQ(ref, same);
    EXPECT_FALSE(engine::WeakRef<Watched>() == ref);
}

} // namespace
