/*
 * Turns a finger on the screen into a brush region: the touch is divided by the screen size, y is
 * flipped, and the region raised has no size.
 */
#include "game/toothbrush/Toothbrush.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Screen.h"

namespace {

using Havlora::Toothbrush;

struct Region {
    engine::Vector2 position;
    engine::Vector2 size;
};

TEST(ToothbrushTest, TheFingerStandsInForTheBrushRegion) {
    engine::Engine engine;
    auto& brush = engine.CreateObject("Toothbrush").AddComponent<Toothbrush>();
    std::vector<Region> raised;
    auto subscription =
        brush.FakedToothBrushPosition().Connect([&](engine::Vector2 position, engine::Vector2 size) {
            raised.push_back({position, size});
        });

    // A missing Screen service is a valid state: the tick passes without a region or a failure.
    engine.Tick(0.1f); // no screen to measure against: nothing
    EXPECT_TRUE(raised.empty());

    engine.Services().Bind(std::make_shared<engine::Screen>(1000, 2000));
    engine.GetInput().AddTouch({0, {250, 500}});
    engine.Tick(0.1f);
    engine.GetInput().ClearTouches();
    engine.Tick(0.1f); // the finger lifted: its last place stays
    ASSERT_EQ(raised.size(), 2u);
    // Both entries hold 250/1000 = 0.25 and 1 - 500/2000 = 0.75; the second comes from the tick
    // after the touches were cleared.
    for (const Region& r : raised) {
        EXPECT_EQ(r.position, (engine::Vector2{0.25f, 0.75f})); // the image's y runs downwards
        EXPECT_EQ(r.size, (engine::Vector2{0, 0}));
    }
}

} // namespace
