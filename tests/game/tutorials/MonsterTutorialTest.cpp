/*
 * Covers the step that teaches the player to brush a monster away, with zone 1 attacked and the
 * game paused. The step shows a hint on the attacked tooth and ignores the brush for 2 s; after
 * that, brushing the attacked zone ends it, or else a limit of 9 s does. Whichever comes first,
 * done is announced once.
 */
#include "game/tutorials/MonsterTutorial.h"

#include <gtest/gtest.h>

#include "EnemyStepFixture.h"
#include "engine/animation/Animator.h"

namespace Havlora {
namespace {

class MonsterTutorialTest : public EnemyStepFixture::StepTest {
protected:
    // Zone 1 attacked, the game paused, the step started.
    MonsterTutorial& Begin() {
        BuildMouth();
        ObjectiveThenPause(1);
        MonsterTutorial& step = MakeStep<MonsterTutorial>("MonsterTutorial");
        Frame();
        return step;
    }
};

TEST_F(MonsterTutorialTest, StartShowsTheAttackingMonsterWithItsHintAndHidesTheProjectiles) {
    MonsterTutorial& step = Begin();
    TovixEnemy* monster = EnemyOn(1);
    ASSERT_NE(monster, nullptr);
    EXPECT_EQ(step.EnemyInstance(), monster);
    ASSERT_NE(step.FeedbackInstance(), nullptr);
    // The hint hangs on the tooth that carries the active spawner, not on the step's own object.
    EXPECT_EQ(step.FeedbackInstance()->Parent(), &spawners[1]->Object());
    EXPECT_EQ(step.LastActive(), foams[1]);
    EXPECT_EQ(step.Enemies().size(), 5u);
    EXPECT_EQ(step.Bubbles().size(), 5u);
    EXPECT_FALSE(scene.Shows("Projectile"));
    EXPECT_TRUE(scene.Shows("Monsters"));
    EXPECT_EQ(Look(), ".A...");
}

TEST_F(MonsterTutorialTest, BrushingIsIgnoredForTwoSecondsThenTheAttackedZoneEndsTheStepWithinAFrame) {
    MonsterTutorial& step = Begin();
    // Brushing this early is dropped, not stored: once the 2 s are over, the step still waits for
    // a new message from zone 1.
    BrushAt(1);
    BrushAt(3);
    // 14 frames of 0.125 s; the two that follow complete the 2 s.
    Seconds(1.75);
    EXPECT_FALSE(step.Killable());
    EXPECT_EQ(Look(), ".A...");
    EXPECT_EQ(doneCount, 0);
    Seconds(0.25);
    ASSERT_TRUE(step.Killable());

    // Another zone shows its cleaning foam; the attacked one stays attacked.
    BrushAt(3);
    EXPECT_EQ(Look(), ".A.C.");
    Seconds(1);
    EXPECT_EQ(doneCount, 0);
    BrushAt(5);
    EXPECT_EQ(Look(), ".A...");

    // The foam changes with the message itself, but done comes with the next frame.
    BrushAt(1);
    EXPECT_EQ(Look(), ".C...");
    Frame();
    EXPECT_EQ(doneCount, 1);
    EXPECT_TRUE(scene.Shows("Projectile"));
    EXPECT_EQ(step.FeedbackInstance(), nullptr);
    auto animator = EnemyOn(1)->MonsterAnimations.lock();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->speed, 0.0f); // stopped with the game again

    // The limit's end is called off: the step says it is done once.
    Seconds(9);
    EXPECT_EQ(doneCount, 1);
}

TEST_F(MonsterTutorialTest, WithoutBrushingTheStepEndsNineSecondsAfterItStarted) {
    Begin();
    // 8.875 s is 71 frames after the starting one; the 72nd reaches the limit.
    Seconds(9 - dt);
    EXPECT_EQ(doneCount, 0);
    Frame();
    EXPECT_EQ(doneCount, 1);
    EXPECT_TRUE(scene.Shows("Projectile"));
}

TEST_F(MonsterTutorialTest, WithoutAnActiveSpawnerThereIsNoHintAndOnlyTheLimitEndsIt) {
    BuildMouth();
    ObjectiveThenPause(5); // no zone is the objective
    MonsterTutorial& step = MakeStep<MonsterTutorial>("MonsterTutorial");
    Frame();
    EXPECT_EQ(step.EnemyInstance(), nullptr);
    EXPECT_EQ(step.FeedbackInstance(), nullptr);
    EXPECT_EQ(step.LastActive(), nullptr);
    Seconds(3);
    // Brushing is accepted by now, but with no attacked zone it only shows cleaning foam and can't
    // end the step.
    BrushAt(2);
    EXPECT_EQ(Look(), "..C..");
    // 3 + 5.75 = 8.75 s, still short of the limit; the last 0.25 s reaches 9.
    Seconds(5.75);
    EXPECT_EQ(doneCount, 0);
    Seconds(0.25);
    EXPECT_EQ(doneCount, 1);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

} // namespace
} // namespace Havlora
