#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Engine.h"

namespace {

using engine::Touch;
using engine::TouchPhase;

TEST(InputTest, TouchesAgeAfterEachFrameAsAFingerStillThereWould) {
    engine::Engine engine;
    engine::Input& input = engine.GetInput();
    input.SetTouches({Touch{1, {10, 20}, {0, 0}, TouchPhase::Began},
                      Touch{2, {30, 40}, {0, 6}, TouchPhase::Moved},
                      Touch{3, {50, 60}, {0, 0}, TouchPhase::Ended}});
    ASSERT_EQ(input.TouchCount(), 3);

    engine.Tick(0.1f);

    ASSERT_EQ(input.TouchCount(), 2) << "the ended touch is gone";
    EXPECT_EQ(input.GetTouch(0).fingerId, 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.GetTouch(1).fingerId, 2);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.GetTouch(1).deltaPosition, (engine::Vector2{0, 0}));
    EXPECT_EQ(input.GetTouch(1).position, (engine::Vector2{30, 40})) << "a finger that stays keeps its place";
}

TEST(InputTest, UpdatesSeeTheTouchesOfTheirFrame) {
    engine::Engine engine;
    struct Watcher : engine::Component {
        std::vector<int> counts;
        void Update() override { counts.push_back(GetEngine().GetInput().TouchCount()); }
    };
    auto& watcher = engine.CreateObject("Watcher").AddComponent<Watcher>();
    engine.GetInput().AddTouch(Touch{0, {1, 1}, {0, 0}, TouchPhase::Canceled});
    engine.Tick(0.1f);
    engine.Tick(0.1f);
    EXPECT_EQ(watcher.counts, (std::vector<int>{1, 0}));
}

TEST(InputTest, ATouchOutsideTheListIsRefused) {
    engine::Input input;
    EXPECT_THROW(input.GetTouch(0), std::out_of_range);
    input.AddTouch({});
    EXPECT_NO_THROW(input.GetTouch(0));
    EXPECT_THROW(input.GetTouch(-1), std::out_of_range);
    input.ClearTouches();
    EXPECT_EQ(input.TouchCount(), 0);
}

} // namespace
