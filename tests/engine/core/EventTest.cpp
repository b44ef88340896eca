/*
 * Checks how an Event keeps and calls its handlers: order of calls, removal by object and method
 * or by key, changes made during a raise, and adding from several threads. Handlers write to local
 * vectors or counters, and each test compares these after one or more raises.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// OnOther stores the negated value, so seen tells which of the two methods ran: a raise of 3 into
// both gives 3, -3.
struct Listener {
    std::vector<int> seen;
    void OnValue(int v) { seen.push_back(v); }
    void OnOther(int v) { seen.push_back(-v); }
};

TEST(EventTest, RaisesInSubscriptionOrderAndRemovesByIdentity) {
    engine::Event<int> event;
    Listener a;
    Listener b;
    std::vector<std::string> order;
    event.Add([&](int) { order.push_back("free"); });
    event.Add(a, &Listener::OnValue);
    event.Add(b, &Listener::OnValue);
    event.Add(a, &Listener::OnOther);
    event.Raise(3);
    EXPECT_EQ(a.seen, (std::vector<int>{3, -3}));
    EXPECT_EQ(b.seen, (std::vector<int>{3}));

    // Same object, other method stays; same method, other object stays.
    event.Remove(a, &Listener::OnValue);
    event.Raise(4);
    EXPECT_EQ(a.seen, (std::vector<int>{3, -3, -4}));
    EXPECT_EQ(b.seen, (std::vector<int>{3, 4}));
    EXPECT_EQ(order.size(), 2u);
}

TEST(EventTest, RemovingWhatWasNeverAddedDoesNothingAndDuplicatesCountTwice) {
    engine::Event<int> event;
    Listener a;
    event.Remove(a, &Listener::OnValue);
    event.Add(a, &Listener::OnValue);
    event.Add(a, &Listener::OnValue);
    event.Raise(1);
    // Takes out one of the two equal entries, so the raise of 2 arrives once and Count() is 1.
    event.Remove(a, &Listener::OnValue);
    event.Raise(2);
    EXPECT_EQ(a.seen, (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(event.Count(), 1u);
}

TEST(EventTest, FreeCallbackKeyRemovesOnlyItself) {
    engine::Event<> event;
    int first = 0;
    int second = 0;
    auto key = event.Add([&] { ++first; });
    event.Add([&] { ++second; });
    event.Remove(key);
    event.Raise();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST(EventTest, RaiseReadsOneSnapshotWhileHandlersChangeTheList) {
    engine::Event<> event;
    int late = 0;
    // The handler adds one more counter per raise. The first raise does not call the one it has
    // just added; the second calls that one but not the next, so late is 1.
    event.Add([&] { event.Add([&] { ++late; }); });
    event.Raise();
    EXPECT_EQ(late, 0);
    event.Raise();
    EXPECT_EQ(late, 1);
}

TEST(EventTest, SubscriptionsFromManyThreadsAreAllKept) {
    engine::Event<> event;
    std::atomic<int> calls{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 100; ++i) {
                event.Add([&] { ++calls; });
            }
        });
    }
    // All threads must be done before the raise, or some of the 8 * 100 handlers could be missing
    // from it.
    for (auto& t : threads) {
        t.join();
    }
    event.Raise();
    EXPECT_EQ(calls.load(), 800);
}

} // namespace
