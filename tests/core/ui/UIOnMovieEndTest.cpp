/*
 * Checks that OnMovieEnd is raised once by a direct call and once by a message carrying the
 * method's name, the route an animation event takes.
 */
#include "core/ui/UIOnMovieEnd.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"

namespace {

TEST(UIOnMovieEndTest, TheEndIsRelayedWhenCalledAndWhenAnAnimationEventNamesIt) {
    engine::Engine engine;
    auto& relay = engine.CreateObject("Movie").AddComponent<TovixHavlora::UIOnMovieEnd>();
    int ends = 0;
    auto subscription = relay.OnMovieEnd.Connect([&] { ++ends; });

    relay.OnMovieAnimationEnd();
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(relay.Object().SendMessage("OnMovieAnimationEnd", ""));
    EXPECT_EQ(ends, 2);
}

} // namespace
