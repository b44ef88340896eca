/*
 * Checks when and where the teeth's ToothSpecialRewardsFeedback components place a reward, and how
 * it leaves. RewardGame gives both teeth of the five zones a feedback with two reward templates,
 * on top of a simulated mouth that runs objectives, brushing and frames. A timer leads to periodic
 * checks, a successful check spawns one reward, and that reward is then collected by brushing or
 * dismissed by a timeout. KeepGoing is static and shared between feedbacks and games, so a new
 * game has to raise it again.
 */
#include "game/rewards/ToothSpecialRewardsFeedback.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/utils/ComponentTools.h"
#include "game/rewards/RewardTemplates.h"

namespace {

using feedback_test::Zone;
using Havlora::SpecialReward;
using Havlora::ToothSpecialRewardsFeedback;

// The mouth with a reward feedback on every tooth.
struct RewardGame : feedback_test::Mouth {
    // The base class calls this for the teeth it builds, so the feedbacks exist before a test
    // touches the game.
    RewardGame()
        : Mouth([](engine::SceneObject& tooth) {
              auto& feedback = tooth.AddComponent<ToothSpecialRewardsFeedback>();
              feedback.TopRewardObject = reward_test::RewardTemplate("TopReward");
              feedback.BottomRewardObject = reward_test::RewardTemplate("BottomReward");
          }) {}

    // Zones run from 0 to 4 and teeth from 0 to 1; most tests need just one feedback of a zone and
    // take tooth 0.
    ToothSpecialRewardsFeedback& Feedback(int z, int t = 0) {
        return *ToothObject(z, t).GetComponent<ToothSpecialRewardsFeedback>();
    }
    // The feedbacks that hold a reward, as "zone_tooth".
    std::set<std::string> Holders() {
        std::set<std::string> holders;
        for (int z = 0; z < 5; ++z) {
            for (int t = 0; t < 2; ++t) {
                if (Feedback(z, t).RewardInstance() != nullptr) {
                    holders.insert(std::to_string(z) + "_" + std::to_string(t));
                }
            }
        }
        return holders;
    }
};

// The feedback must hold a reward: RewardInstance is null before a spawn and again after a
// collection.
SpecialReward& RewardOf(const ToothSpecialRewardsFeedback& feedback) {
    return *feedback.RewardInstance()->GetComponent<SpecialReward>();
}

TEST(ToothSpecialRewardsFeedbackTest, RewardZoneIsNeitherTheObjectiveNorItsOtherJaw) {
    struct Row {
        int objective;
        std::set<int> allowed;
    };
    // Zones pair up as 0 with 2 and 1 with 3. Objective 0 therefore rules out 0 and 2 and leaves 1
    // and 3. Zone 4 never takes a reward, but as the objective it blocks none of the other four.
    const Row rows[] = {{0, {1, 3}}, {1, {0, 2}}, {2, {1, 3}}, {3, {0, 2}}, {4, {0, 1, 2, 3}}};
    RewardGame game;
    for (const Row& row : rows) {
        game.SetObjective(row.objective);
        for (int z = 0; z < 5; ++z) {
            SCOPED_TRACE("objective " + std::to_string(row.objective) + ", zone " + std::to_string(z));
            EXPECT_EQ(game.Feedback(z).CheckCondition(), row.allowed.contains(z));
        }
    }
}

TEST(ToothSpecialRewardsFeedbackTest, RewardTemplateAndMirroringFollowTheZone) {
    struct Row {
        int zone;
        std::string reward;
        std::array<bool, 4> flips; // own sprite, then the children's sprites
    };
    // Zones 0 and 1 use the top template, 2 and 3 the bottom one. Zone 0 mirrors the children's
    // first sprites and zone 3 the reward's own sprite, while 1 and 2 stay as built.
    const Row rows[] = {{0, "TopReward", {false, true, true, false}},
                        {1, "TopReward", {false, false, false, false}},
                        {2, "BottomReward", {false, false, false, false}},
                        {3, "BottomReward", {true, false, false, false}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.zone);
        RewardGame game;
        game.data->IsSpecialRewardAvailable = true;
        // With zone 4 as the objective, the four zones in the table are all permitted.
        game.SetObjective(4);
        auto& feedback = game.Feedback(row.zone);
        ASSERT_TRUE(feedback.SpawnReward());
        const engine::SceneObject* reward = feedback.RewardInstance();
        ASSERT_NE(reward, nullptr);
        EXPECT_EQ(reward->Name(), row.reward);
        const engine::SceneObject* parent = reward->Parent();
        // The feedback asked belongs to tooth 0, but the reward may sit on either tooth of the
        // zone, under its "Real" child.
        EXPECT_TRUE(parent == game.ToothObject(row.zone, 0).FindChild("Real") ||
                    parent == game.ToothObject(row.zone, 1).FindChild("Real"));
        EXPECT_EQ(reward_test::Flips(*reward), row.flips);
        // Placing the reward uses up the availability.
        EXPECT_FALSE(game.data->IsSpecialRewardAvailable);
    }
    RewardGame game;
    EXPECT_FALSE(game.Feedback(4).SpawnReward());
    EXPECT_TRUE(game.Holders().empty());
}

TEST(ToothSpecialRewardsFeedbackTest, ChecksAfterEveryTwelveSecondsOfNormalTime) {
    RewardGame game; // no reward available: checks place nothing
    game.SetObjective(0);
    game.Seconds(4.75f);
    auto& feedback = game.Feedback(1);
    // The expected times count 0.25 s for the SetObjective(0) call as well: 0.25 + 4.75 = 5.
    EXPECT_FLOAT_EQ(feedback.Timer(), 5);
    game.SetObjective(1); // Active: not counted
    game.Seconds(3);
    EXPECT_FLOAT_EQ(feedback.Timer(), 5);
    game.SetObjective(0);
    game.Seconds(6.75f);
    // Continues from the 5 s held while the zone was the objective: 5 + 0.25 + 6.75 = 12. The
    // limit has to be exceeded, so the check comes one frame later.
    EXPECT_FLOAT_EQ(feedback.Timer(), 12); // not more than 12 s yet
    game.Frames(1);
    EXPECT_FLOAT_EQ(feedback.Timer(), 0);
    EXPECT_TRUE(game.Holders().empty());
}

TEST(ToothSpecialRewardsFeedbackTest, OneRewardPerGameThatFadesSixSecondsLater) {
    ToothSpecialRewardsFeedback::KeepGoing = false; // as a previous game leaves it
    RewardGame game;
    EXPECT_TRUE(ToothSpecialRewardsFeedback::KeepGoing);
    game.data->IsSpecialRewardAvailable = true;
    game.SetObjective(0);
    // Starts at 1 to count the frame that SetObjective has already taken.
    int frames = 1;
    // A check need not place a reward, so several rounds may pass; the bound keeps a game that
    // never spawns from looping forever.
    while (game.Holders().empty() && frames < 2000) {
        game.Frames(1);
        ++frames;
    }
    ASSERT_EQ(game.Holders().size(), 1u);
    // The timer needs 49 frames of 0.25 s, or 12.25 s, to pass 12 s, and restarts from 0. Rewards
    // can thus appear at frame 49, 98, 147 and so on.
    EXPECT_EQ(frames % 49, 0); // on a check
    EXPECT_FALSE(ToothSpecialRewardsFeedback::KeepGoing);
    EXPECT_FALSE(game.data->IsSpecialRewardAvailable);
    const std::string holder = *game.Holders().begin();
    // Objective 0 leaves zones 1 and 3, as in the table of the first test.
    EXPECT_TRUE(holder[0] == '1' || holder[0] == '3') << holder;
    // The holder reads like "3_1": the zone is character 0 and the tooth is character 2.
    auto& feedback = game.Feedback(holder[0] - '0', holder[2] - '0');
    auto& reward = RewardOf(feedback);

    // Stops one frame short of the 6 s, so that the next frame alone brings the timeout.
    game.Seconds(6 - feedback_test::Mouth::dt);
    EXPECT_FALSE(reward.Lock);
    game.Frames(1);
    EXPECT_TRUE(reward.Lock);
    // Locked without a win: the timeout ends the reward as a dismissal.
    EXPECT_FALSE(reward.IsWin);

    // Ten full check periods of 12.25 s, time enough for further rewards if KeepGoing did not hold
    // them back.
    game.Seconds(12.25f * 10);
    EXPECT_TRUE(game.Holders().empty()); // gone, and never another
}

TEST(ToothSpecialRewardsFeedbackTest, BrushingTheRewardZoneCollectsItUnlessItIsTheObjective) {
    for (const bool asObjective : {false, true}) {
        SCOPED_TRACE(asObjective);
        RewardGame game;
        game.SetObjective(0);
        auto& feedback = game.Feedback(1);
        ASSERT_TRUE(feedback.SpawnReward());
        // Taken before the brushing, because the feedback lets go of the reward once it is
        // collected. The object itself lives on to fly away.
        auto& reward = RewardOf(feedback);
        if (asObjective) {
            // The reward was placed while zone 1 was allowed; making the zone the objective
            // afterwards leaves it in place but brushing no longer collects it.
            game.SetObjective(1);
        }
        game.Brush(1);
        EXPECT_EQ(reward.Lock, !asObjective);
        EXPECT_EQ(feedback.RewardInstance() == nullptr, !asObjective);
        if (!asObjective) {
            // As long as the timeout would have taken, so a timeout left running would show here.
            game.Seconds(6);
            EXPECT_TRUE(reward.IsWin); // the timeout no longer runs
            EXPECT_TRUE(game.data->IsSpecialRewardCollected);
        }
    }
}

TEST(ToothSpecialRewardsFeedbackTest, CopyTakesTheTemplatesOnly) {
    RewardGame game;
    game.SetObjective(0);
    // Gives the source a running timer, so that the zero in the copy means something.
    game.Seconds(2);
    // Copied through the base type; the cast below shows that the copy still has the derived type.
    auto& copy = TovixCore::ComponentTools::CopyComponentToObject<Havlora::ToothFeedback>(
        game.Feedback(1), game.engine.CreateObject("Copy"));
    auto* rewards = dynamic_cast<ToothSpecialRewardsFeedback*>(&copy);
    ASSERT_NE(rewards, nullptr);
    EXPECT_TRUE(static_cast<bool>(rewards->TopRewardObject));
    EXPECT_TRUE(static_cast<bool>(rewards->BottomRewardObject));
    EXPECT_FLOAT_EQ(rewards->Timer(), 0);
}

} // namespace
