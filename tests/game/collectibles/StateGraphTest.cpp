/*
 * Tests the state graph with states that append a line per callback to a shared list, so one
 * comparison proves both which callbacks ran and in what order. The cases lead from a graph that
 * has no state, through entering, replacing and ending states, to states whose callbacks are empty
 * or switch the graph while it is calling them.
 */
#include "game/collectibles/StateGraph.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Havlora::State;
using Havlora::StateGraph;
using Calls = std::vector<std::string>;

// A state recording its calls as "<name>.Begin" and so on; `withEnd` false leaves End empty.
std::shared_ptr<State> Recording(const std::string& name, Calls& calls, bool withEnd = true) {
    // The callbacks outlive this call, so the name is copied; the list is held by reference and
    // has to outlive the states.
    auto record = [&calls, name](const char* kind) {
        return [&calls, name, kind] { calls.push_back(name + kind); };
    };
    return std::make_shared<State>(record(".Begin"), record(".Loop"),
                                   withEnd ? State::Callback(record(".End")) : nullptr, name);
}

TEST(StateGraphTest, FreshGraphHasNoStateAndIgnoresLoopAndEnd) {
    StateGraph graph;
    EXPECT_EQ(graph.GetName(), "NULL");
    graph.Loop();
    graph.End();
    EXPECT_EQ(graph.Current(), nullptr);
}

TEST(StateGraphTest, StartEntersWithoutLeavingWhileChangeStateLeavesFirst) {
    Calls calls;
    auto a = Recording("A", calls);
    auto b = Recording("B", calls);
    StateGraph graph;
    graph.Start(a);
    graph.Loop();
    graph.Start(b); // no A.End
    graph.ChangeState(a);
    EXPECT_EQ(calls, (Calls{"A.Begin", "A.Loop", "B.Begin", "B.End", "A.Begin"}));
    EXPECT_EQ(graph.GetName(), "A");

    calls.clear();
    graph.End();
    EXPECT_EQ(calls, Calls{"A.End"});
    EXPECT_EQ(graph.GetName(), "NULL");
}

TEST(StateGraphTest, EndOfAStateWithoutEndKeepsItRunning) {
    Calls calls;
    StateGraph graph;
    graph.Start(Recording("Attract", calls, false));
    graph.End();
    graph.Loop();
    EXPECT_EQ(graph.GetName(), "Attract");
    EXPECT_EQ(calls, (Calls{"Attract.Begin", "Attract.Loop"}));
}

TEST(StateGraphTest, EmptyCallbacksAndMidCallChangesAreSafe) {
    Calls calls;
    StateGraph graph;
    auto next = Recording("Next", calls);
    // The only reference to the running state is the graph's own, and its loop replaces it.
    graph.Start(std::make_shared<State>(
        nullptr, [&] { graph.ChangeState(next); }, nullptr, "Bare"));
    graph.Loop();
    EXPECT_EQ(graph.GetName(), "Next");
    // Leaving Next records its End. The state entered has no callbacks, so neither its entry nor
    // the Loop below adds a line.
    graph.ChangeState(std::make_shared<State>());
    graph.Loop();
    EXPECT_EQ(calls, (Calls{"Next.Begin", "Next.End"}));
}

} // namespace
