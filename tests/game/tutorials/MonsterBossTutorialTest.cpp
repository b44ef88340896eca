/*
 * Plays the boss step of the tutorial along its fixed timeline and checks what is visible, saved
 * and announced at each mark. Counted from the step's first frame, the second explanation and the
 * hint come at 2 s, the boss leaves at 8 s, its mask is awarded at 10.5 s and the step is done at
 * 13.5 s. Each test builds the mouth, gets past the boss moment, makes a zone the objective and
 * pauses before it creates the step. The boss has to be on its tooth by then, as a paused game no
 * longer updates its objectives.
 */
#include "game/tutorials/MonsterBossTutorial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "EnemyStepFixture.h"

namespace Havlora {
namespace {

using EnemyFixture::EnemyType;

class MonsterBossTutorialTest : public EnemyStepFixture::StepTest {
protected:
    MonsterBossTutorial& MakeBossStep() {
        // MakeStep only creates the step; it starts with the next frame, which leaves time to fill
        // in the handles and prefabs here.
        auto& step = MakeStep<MonsterBossTutorial>("MonsterBossTutorial");
        auto& panel = step.Object().CreateChild("Explanations");
        step.Explication1 = panel.CreateChild("Explication1").Handle();
        step.Explication2 = panel.CreateChild("Explication2").Handle();
        step.MaskEffect = EnemyStepFixture::Named("EffectBottom");
        step.MaskEffectTop = EnemyStepFixture::Named("EffectTop");
        return step;
    }

    // Looks at the whole hierarchy, so an explanation also counts as hidden when its panel is
    // switched off. The object must still exist.
    bool Shown(const engine::ObjectHandle& object) const { return object.lock()->ActiveInHierarchy(); }

    bool Won(const std::string& mask) {
        // Reads the profile back from the bank on each call, so it tells what was saved and not
        // what is merely held in memory.
        const auto masks = bank->LoadForCurrentProfile().Levels.at(0).AvailableMasks;
        return std::find(masks.begin(), masks.end(), mask) != masks.end();
    }
};

TEST_F(MonsterBossTutorialTest, TheTimelineKillsTheBossAndAwardsItsMaskThirteenAndAHalfSecondsLong) {
    auto& face = engine.CreateObject("Face");
    // The mask is put on the object with this tag at the end of the step.
    face.SetTag("MaskLayer");
    BuildMouth();
    PassBossMoment();
    ObjectiveThenPause(2);
    TovixEnemy* boss = EnemyOn(2);
    ASSERT_NE(boss, nullptr);
    ASSERT_EQ(boss->Type(), EnemyType::BossType1);
    ASSERT_NE(boss->HatMask(), nullptr);
    int deaths = 0;
    // Counts the boss's own death event, to show that the step makes it leave without raising it.
    auto death = boss->OnDeath().Connect([&](TovixEnemy::MaskPtr) { ++deaths; });

    MonsterBossTutorial& step = MakeBossStep();
    Frame();
    EXPECT_TRUE(Shown(step.Explication1));
    EXPECT_FALSE(Shown(step.Explication2));
    EXPECT_FALSE(scene.Shows("Projectile"));
    EXPECT_EQ(step.FeedbackInstance(), nullptr);
    BrushAt(3); // only the foam follows the brush
    // Zone 2 keeps its attacked foam while zone 3 shows cleaning foam; brushing doesn't shorten
    // the timeline.
    EXPECT_EQ(Look(), "..AC.");

    Seconds(2);
    EXPECT_FALSE(Shown(step.Explication1));
    EXPECT_TRUE(Shown(step.Explication2));
    EXPECT_EQ(step.EnemyInstance(), boss);
    ASSERT_NE(step.FeedbackInstance(), nullptr);

    // 2 + 6 = 8 s: the hint is gone and the boss leaves, but its mask isn't saved yet.
    Seconds(6);
    EXPECT_EQ(step.FeedbackInstance(), nullptr);
    EXPECT_TRUE(boss->monsterLeave);
    EXPECT_EQ(deaths, 0); // the step's death raises nothing
    EXPECT_FALSE(Won(boss->HatMask()->ID()));

    // 8 + 2.5 = 10.5 s: the panel closes, the mask is saved and the effect appears on the tooth,
    // while the face is still bare.
    Seconds(2.5);
    EXPECT_FALSE(step.Explication2.lock()->Parent()->ActiveSelf());
    EXPECT_TRUE(Won(boss->HatMask()->ID()));
    EXPECT_EQ(data->GetUnlockMask(), boss->HatMask());
    ASSERT_NE(step.MaskEffectInstance(), nullptr);
    EXPECT_EQ(step.MaskEffectInstance()->Name(), "EffectBottom");
    EXPECT_EQ(step.MaskEffectInstance()->Parent()->Name(), "Real");
    EXPECT_TRUE(face.Children().empty());

    // 3 s less one frame is 2.875 s, or 23 frames; the 24th reaches 13.5 s and ends the step.
    Seconds(3 - dt);
    EXPECT_EQ(doneCount, 0);
    Frame();
    EXPECT_EQ(doneCount, 1);
    EXPECT_TRUE(scene.Shows("Projectile"));
    EXPECT_EQ(step.MaskEffectInstance(), nullptr);
    ASSERT_EQ(face.Children().size(), 1u);
    auto* shown = face.Children().front()->GetComponent<ARMasks>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->ID(), boss->HatMask()->ID());
}

TEST_F(MonsterBossTutorialTest, TheEffectFollowsTheBossToothAndTheFrontTeethGetNone) {
    // A boss drawn for the front teeth too, to see where it stands.
    auto enemies = EnemyFixture::AllEnemies();
    // Added at the end, so that index 2, erased next, still points at the same entry.
    enemies.push_back(
        {EnemyType::MonsterType3, EnemyFixture::Enemy(EnemyType::BossType1, "FrontBoss").Build});
    enemies.erase(enemies.begin() + 2); // the ordinary front monster
    struct Row {
        int zone;
        const char* effect; // none: null
    };
    // Zones 0 and 1 take the top effect, zone 3 the bottom one, and zone 4, the front teeth, none.
    const Row rows[] = {{0, "EffectTop"}, {1, "EffectTop"}, {3, "EffectBottom"}, {4, nullptr}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.zone);
        // Restores the save and lifts the pause, so a mask won in one row can't count in the next.
        // On the first row there are no mouth objects to destroy.
        TearDownMouth();
        BuildMouth(enemies);
        PassBossMoment();
        ObjectiveThenPause(row.zone);
        ASSERT_NE(EnemyOn(row.zone), nullptr);
        ASSERT_EQ(EnemyOn(row.zone)->Type(), EnemyType::BossType1);
        MonsterBossTutorial& step = MakeBossStep();
        Frame();
        Seconds(10.5);
        if (row.effect == nullptr) {
            EXPECT_EQ(step.MaskEffectInstance(), nullptr);
        } else {
            ASSERT_NE(step.MaskEffectInstance(), nullptr);
            EXPECT_EQ(step.MaskEffectInstance()->Name(), row.effect);
        }
        Seconds(3);
        EXPECT_EQ(doneCount, 1);
        // The step is not among the mouth's objects, so TearDownMouth would leave it running into
        // the next row.
        engine.Destroy(step.Object());
    }
}

TEST_F(MonsterBossTutorialTest, WithoutAnActiveSpawnerTheBossMaskIsStillWonOnTime) {
    BuildMouth();
    PassBossMoment();
    ObjectiveThenPause(2);
    TovixEnemy* boss = EnemyOn(2);
    ASSERT_NE(boss, nullptr);
    // The id is copied as a string, so the later checks don't depend on the boss still being
    // there.
    const std::string mask = boss->HatMask()->ID();
    // The objective moves off before the step shows its hint: no spawner is active any more.
    ObjectiveThenPause(5);
    MonsterBossTutorial& step = MakeBossStep();
    Frame();
    Seconds(10.5);
    EXPECT_EQ(step.EnemyInstance(), nullptr);
    EXPECT_EQ(step.FeedbackInstance(), nullptr);
    EXPECT_EQ(step.MaskEffectInstance(), nullptr);
    EXPECT_TRUE(Won(mask));
    // The award doesn't need the enemy found by the step: without hint, effect or boss instance
    // the same mask is won at 10.5 s.
    ASSERT_NE(step.AwardedMask(), nullptr);
    EXPECT_EQ(step.AwardedMask()->ID(), mask);
    Seconds(3 - dt);
    EXPECT_EQ(doneCount, 0);
    Frame();
    EXPECT_EQ(doneCount, 1);
}

} // namespace
} // namespace Havlora
