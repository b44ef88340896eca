/*
 * Follows a SpecialReward from Collect to its end. Collect locks the reward and starts one of two
 * animations; when that ends, a won reward marks the game data as collected and flies to the
 * tagged icon, while a dismissed one is destroyed. The tests drive this in quarter-second frames:
 * UntilEnded stops at the end of the animation, and further ticks then measure the flight or the
 * removal. The template from RewardTemplates.h supplies the sprites and the animations.
 */
#include "game/rewards/SpecialReward.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "game/rewards/RewardTemplates.h"
#include "game/session/GameDataManager.h"
#include "support/ConsoleLog.h"

namespace {

using Havlora::SpecialReward;

class SpecialRewardTest : public ::testing::Test {
protected:
    // A quarter is exact in binary, so four frames make exactly one second and positions can be
    // compared for equality.
    static constexpr float dt = 0.25f;

    // Builds the reward as a child of a fresh holder at the origin, so repeated calls in one test
    // give independent rewards.
    engine::SceneObject& Make(bool animated = true) {
        auto& holder = engine.CreateObject("Tooth");
        holder.position = {0, 0, 0};
        return reward_test::RewardTemplate("Reward", animated)(holder);
    }
    engine::SceneObject& MakeTarget() {
        auto& target = engine.CreateObject("RewardIcon");
        // The reward finds its destination by this tag, not by the object's name.
        target.SetTag(SpecialReward::TargetTag);
        target.position = {100, 50, 0};
        return target;
    }
    // Frames until the collect or disappear animation has ended (at most 2 s).
    int UntilEnded(const engine::SceneObject& reward) {
        const auto* animator = reward.GetComponent<engine::Animator>();
        // Eight frames of 0.25 s are the 2 s limit; the animations last 0.5 s, so running out of
        // frames means that the end was never told.
        for (int frame = 1; frame <= 8; ++frame) {
            engine.Tick(dt);
            // Destruction is asked about first, so the animator of a destroyed reward is not read.
            // The other two conditions catch a won reward, whose animator is switched off and
            // whose collection is recorded.
            if (reward.IsDestroyed() || !animator->Enabled() || data.IsSpecialRewardCollected) {
                return frame;
            }
        }
        return -1;
    }

    // Comes first because the log and the game data below are built from it; members are
    // initialized in the order of declaration.
    engine::Engine engine;
    test_support::ConsoleLog log{engine};
    Havlora::GameDataManager& data = engine.CreateObject("GameDataManager")
                                         .AddComponent<Havlora::GameDataManager>(Havlora::TovixGameConfig{});
};

TEST_F(SpecialRewardTest, OnlyTheFirstCollectCounts) {
    struct Row {
        bool first;
        bool second;
    };
    // In {false, true} the later win must not turn the dismissal around: IsWin stays false and
    // Disappear stays the chosen trigger.
    for (const Row row : {Row{true, false}, Row{false, true}, Row{true, true}}) {
        SCOPED_TRACE(std::to_string(row.first) + std::to_string(row.second));
        auto& object = Make();
        auto* reward = object.GetComponent<SpecialReward>();
        reward->Collect(row.first);
        reward->Collect(row.second);
        EXPECT_TRUE(reward->Lock);
        EXPECT_EQ(reward->IsWin, row.first);
        const auto* animator = object.GetComponent<engine::Animator>();
        // No frame has run since Collect, so the triggers can still be read as set.
        EXPECT_EQ(animator->GetBool("Collect"), row.first);
        EXPECT_EQ(animator->GetBool("Disappear"), !row.first);
    }
}

TEST_F(SpecialRewardTest, CollectedRewardFliesToTheIconInOneSecondAndStays) {
    const auto& target = MakeTarget();
    auto& object = Make();
    // Sets the scale that the flight starts from, used in the halfway values below.
    object.localScale = {2, 2, 2};
    object.GetComponent<SpecialReward>()->Collect(true);
    ASSERT_GT(UntilEnded(object), 0);
    EXPECT_TRUE(data.IsSpecialRewardCollected);
    EXPECT_FALSE(object.GetComponent<engine::Animator>()->Enabled());
    // The flight takes its first step in the frame the animation ends, as a routine does.
    EXPECT_EQ(object.position, (engine::Vector3{25, 12.5f, 0}));

    engine.Tick(dt);
    EXPECT_EQ(object.position, (engine::Vector3{50, 25, 0}));
    // Halfway from (2, 2, 2) with linear steps: 2 + (20 - 2) / 2 = 11, 2 + (25 - 2) / 2 = 13.5 and
    // 2 + (0 - 2) / 2 = 1, so the flight ends at a scale of (20, 25, 0).
    EXPECT_EQ(object.localScale, (engine::Vector3{11, 13.5f, 1}));
    engine.Run(2, dt);
    EXPECT_EQ(object.position, target.position);
    EXPECT_EQ(object.localScale, SpecialReward::FlightEndScale);
    // Two more seconds show that arriving neither destroys the reward nor moves it on.
    engine.Run(8, dt);
    EXPECT_FALSE(object.IsDestroyed());
    EXPECT_EQ(object.position, target.position);
}

TEST_F(SpecialRewardTest, FarFlightLandsExactlyAndEnds) {
    // Far apart: start + (target - start) misses the target by more than the comparison allows.
    auto& target = MakeTarget();
    target.position = {1988.73926f, -352.848511f, 0};
    auto& object = Make();
    object.position = {-331.911987f, 1831.55811f, 0};
    object.GetComponent<SpecialReward>()->Collect(true);
    ASSERT_GT(UntilEnded(object), 0);
    // With the step taken in the frame the animation ended, these make four steps, a full second.
    engine.Run(3, dt);
    EXPECT_EQ(object.position, target.position);
    engine.Tick(dt); // the flight sees it has arrived
    // Moving the icon now tells a finished flight from one that still follows its target.
    target.position = {0, 0, 0};
    engine.Run(2, dt);
    EXPECT_EQ(object.position, (engine::Vector3{1988.73926f, -352.848511f, 0})); // the flight is over
}

TEST_F(SpecialRewardTest, DismissedRewardGoesWhenItsAnimationEnds) {
    MakeTarget();
    auto& object = Make();
    // The handle doesn't keep the object alive, so it can show that the reward is really gone
    // after the extra tick.
    const auto handle = object.Handle();
    object.GetComponent<SpecialReward>()->Collect(false);
    ASSERT_GT(UntilEnded(object), 0);
    engine.Tick(dt);
    EXPECT_TRUE(handle.expired());
    EXPECT_FALSE(data.IsSpecialRewardCollected);
}

TEST_F(SpecialRewardTest, WithoutAnIconTheCollectedRewardStaysPut) {
    auto& object = Make();
    object.GetComponent<SpecialReward>()->Collect(true);
    // The animation still ends and the win still counts; what is missing without an icon is the
    // flight.
    ASSERT_GT(UntilEnded(object), 0);
    engine.Run(8, dt);
    EXPECT_TRUE(data.IsSpecialRewardCollected);
    EXPECT_EQ(object.position, (engine::Vector3{0, 0, 0}));
    EXPECT_FALSE(object.IsDestroyed());
    ASSERT_FALSE(log.Lines(Havlora::LogLevel::Warning).empty());
    EXPECT_NE(log.Lines(Havlora::LogLevel::Warning).back().find("RewardIconTarget"), std::string::npos);
}

TEST_F(SpecialRewardTest, MirroringTheRewardOrEachChildsFirstSprite) {
    auto& own = Make();
    own.GetComponent<SpecialReward>()->RevertReward();
    EXPECT_EQ(reward_test::Flips(own), (std::array<bool, 4>{true, false, false, false}));
    EXPECT_TRUE(own.GetComponent<SpecialReward>()->Revert);

    auto& children = Make();
    children.GetComponent<SpecialReward>()->RevertChildReward();
    // Order: own, Left, Inner, Outer. In "Right" the search stops at Inner, the first sprite below
    // it, so Outer keeps its direction.
    EXPECT_EQ(reward_test::Flips(children), (std::array<bool, 4>{false, true, true, false}));
    EXPECT_TRUE(children.GetComponent<SpecialReward>()->Revert);
}

TEST_F(SpecialRewardTest, WithoutAnAnimatorCollectIsReportedAndStillFinal) {
    auto* reward = Make(false).GetComponent<SpecialReward>();
    reward->Collect(true);
    reward->Collect(false);
    EXPECT_TRUE(reward->Lock);
    EXPECT_TRUE(reward->IsWin);
    // One error for two calls: the second Collect stops at the lock before it needs the animator.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("null component of type Animator"), std::string::npos);
}

} // namespace
