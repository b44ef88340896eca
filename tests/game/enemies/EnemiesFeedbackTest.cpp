/*
 * Checks how the teeth's feedbacks place, hurt and remove enemies as the brushing objective moves
 * between zones. SetObjective and Brush each change one input and then run a frame of 0.1 s, in
 * which the objectives drive the feedbacks; an enemy placed in one frame starts in the next. Ten
 * frames of brushing in the objective's zone cost the enemy one life point. The tests therefore
 * count frames exactly, and the frame hidden in each helper is part of the sum. Boss tests also
 * depend on the save and on the session time, which have to be set before the objective that
 * should bring the boss.
 */
#include "game/enemies/EnemiesFeedback.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/enemies/EnemyFixture.h"

namespace Havlora {
namespace {

using EnemyFixture::Enemy;
using EnemyFixture::EnemyType;

class EnemiesFeedbackTest : public EnemyFixture::MouthTest {
protected:
    void SetUp() override {
        StartGame();
        SetSave(1); // a finished game: the boss has its six lives
    }
};

TEST_F(EnemiesFeedbackTest, OneMonsterIsPlacedWhenItsZoneBecomesTheObjective) {
    BuildMouth();
    // Brushing a zone without an objective must not bring a monster anywhere near zone 0, which is
    // still waiting for its turn.
    Brush(3);
    Frames(2);
    EXPECT_TRUE(EnemiesOn(0).empty());

    std::vector<TovixEnemy*> placed;
    std::vector<engine::Subscription> placing;
    // All three feedbacks of the zone are listened to, so a second placement by a neighbour would
    // show up as an extra entry in placed.
    for (auto* feedback : feedbacks[0]) {
        placing.push_back(feedback->OnEnemyPlaced().Connect([&](TovixEnemy& enemy) {
            placed.push_back(&enemy);
            EXPECT_EQ(enemy.GetLife(), 0) << "told before it starts";
        }));
    }
    SetObjective(0); // three teeth, three feedbacks: still one monster
    auto& monster = EnemyOn(0);
    EXPECT_EQ(placed, std::vector<TovixEnemy*>{&monster});
    EXPECT_TRUE(monster.Type() == EnemyType::MonsterType1 || monster.Type() == EnemyType::MonsterType2);
    for (auto* feedback : feedbacks[0]) {
        EXPECT_TRUE(feedback->IsActive());
    }
    // Only the feedback that placed the monster holds it; the other two are active but have no
    // instance.
    EnemiesFeedback* owner = Owner(0);
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner->EnemyInstance(), &monster);
    EXPECT_EQ(owner->CurrentEnemyType(), monster.Type());
    ASSERT_EQ(owner->Pausables().size(), 1u);
    EXPECT_EQ(owner->Pausables()[0].lock().get(), &monster);
    for (int z = 1; z < 5; ++z) {
        EXPECT_TRUE(EnemiesOn(z).empty()) << "zone " << z;
    }
    // The monster was created during the frame inside SetObjective, so its life is filled in only
    // by this one.
    Frame();
    EXPECT_EQ(monster.GetLife(), TovixEnemy::MonsterLife);
    EXPECT_TRUE(owner->checkIfEnemyisOn(true));

    SetObjective(4); // the front teeth only get MonsterType3
    EXPECT_EQ(EnemyOn(4).Type(), EnemyType::MonsterType3);
}

TEST_F(EnemiesFeedbackTest, NineSecondsOfBrushingKillTheMonsterAndRaiseTheCombo) {
    BuildMouth();
    int combos = 0;
    auto combo = GameDataManager::OnComboEvent.Connect([&] { ++combos; });
    SetObjective(1);
    auto& monster = EnemyOn(1);
    EnemiesFeedback& owner = *Owner(1);

    Brush(1);
    for (int second = 1; second <= 8; ++second) {
        // Brush has already run one frame, so the first second needs 8 more before the hit and the
        // later ones 9. The extra Frame below is then the tenth: 1 + 8 + 1 = 10 frames, or 1.0 s.
        Frames(second == 1 ? 8 : 9);
        EXPECT_EQ(monster.GetLife(), 10 - second) << "just before hit " << second;
        Frame();
        EXPECT_EQ(monster.GetLife(), 9 - second) << "hit " << second;
    }
    EXPECT_EQ(combos, 0);
    // The loop left one life point, so ten more frames bring the ninth hit, which kills.
    Frames(10);
    EXPECT_EQ(monster.GetLife(), 0);
    EXPECT_TRUE(monster.IsAlreadyDead());
    EXPECT_TRUE(monster.monsterLeave);
    EXPECT_EQ(combos, 1);
    EXPECT_EQ(data->ComboIndex, 1);
    // Playing its death: on the tooth, but no longer counted as there.
    EXPECT_TRUE(owner.checkIfEnemyisOn(false));
    EXPECT_FALSE(owner.checkIfEnemyisOn(true));

    Seconds(3); // further seconds take nothing more
    EXPECT_EQ(combos, 1);
    // The test's animator never leaves its Idle state, so the event that ends the death has to be
    // sent by hand; the enemy is gone after the following frame.
    EndDeathAnimation(monster);
    Frame();
    EXPECT_TRUE(EnemiesOn(1).empty());
    EXPECT_FALSE(owner.checkIfEnemyisOn(false));
}

TEST_F(EnemiesFeedbackTest, AMonsterSentAwayAliveBreaksTheCombo) {
    BuildMouth();
    // Gives the combo a step to lose; from 0 the reset could not be told from no change.
    data->UpdateCombo();
    ASSERT_EQ(data->ComboIndex, 1);
    int resets = 0;
    auto reset = GameDataManager::OnComboResetEvent.Connect([&] { ++resets; });
    SetObjective(2);
    auto& monster = EnemyOn(2);
    EnemiesFeedback& owner = *Owner(2);
    Brush(2);
    Seconds(3);
    // Brush and Seconds(3) make 31 frames, or 3.1 s: three hits, 9 - 3 = 6.
    ASSERT_EQ(monster.GetLife(), 6);

    SetObjective(3);
    EXPECT_TRUE(monster.monsterLeave);
    EXPECT_FALSE(monster.IsAlreadyDead());
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(data->ComboIndex, 0);
    EXPECT_FALSE(owner.IsActive());
    // The feedback lets go of its monster at once, although the monster itself is still on the
    // tooth playing its exit.
    EXPECT_EQ(owner.EnemyInstance(), nullptr);
    EXPECT_TRUE(owner.Pausables().empty());
    EXPECT_EQ(EnemiesOn(3).size(), 1u);
}

TEST_F(EnemiesFeedbackTest, ABriefTripOutOfTheZoneKeepsTheSecondUnderWay) {
    BuildMouth();
    SetObjective(1);
    auto& monster = EnemyOn(1);
    Brush(1);
    Frames(5); // 0.6 s of brushing
    Brush(3);  // out of the zone, which stays the objective
    // With the frame inside Brush this is 0.4 s outside, which must neither count nor clear the
    // 0.6 s already gathered.
    Frames(3);
    Brush(1);
    // The return adds 0.1 s in Brush and 0.2 s here: 0.6 + 0.3 = 0.9 s, one frame short of the
    // hit.
    Frames(2);
    EXPECT_EQ(monster.GetLife(), 9) << "after 0.9 s";
    Frame();
    EXPECT_EQ(monster.GetLife(), 8) << "0.4 s after coming back";

    // A zone that becomes the objective anew counts from 0.
    Frames(5); // 0.6 s towards the next hit
    Brush(3);
    SetObjective(2);
    // EnemiesOn includes leaving monsters, so the old one has to be gone before EnemyOn(1) can
    // expect a single enemy.
    EndDeathAnimation(monster);
    Frame();
    SetObjective(1);
    auto& next = EnemyOn(1);
    Brush(1);
    // One frame in Brush and eight here make 0.9 s. Any time kept from the earlier visit would
    // bring the hit within these frames.
    Frames(8);
    EXPECT_EQ(next.GetLife(), 9);
    Frame();
    EXPECT_EQ(next.GetLife(), 8);
}

TEST_F(EnemiesFeedbackTest, TheBossComesOncePerGameWearingAMaskStillToWin) {
    BuildMouth();
    int spawns = 0;
    auto spawn = GameDataManager::OnBossSpawn.Connect([&] { ++spawns; });
    // Sets the session time to 0. The boss is then due, but it appears only when a suitable zone
    // next becomes the objective.
    PassBossMoment();
    SetObjective(4); // not on the front teeth: the next zone gets it
    EXPECT_EQ(EnemyOn(4).Type(), EnemyType::MonsterType3);
    EXPECT_EQ(spawns, 0);

    SetObjective(0);
    auto& boss = EnemyOn(0);
    ASSERT_EQ(boss.Type(), EnemyType::BossType1);
    EXPECT_EQ(Owner(0)->CurrentEnemyType(), EnemyType::BossType1);
    ASSERT_NE(boss.HatMask(), nullptr);
    // The fixture's world lists the masks a1, a2 and a3, and none has been won in this save.
    EXPECT_EQ(boss.HatMask()->ID(), "a1");
    EXPECT_EQ(data->currentMask, boss.HatMask());
    EXPECT_EQ(spawns, 1);
    EXPECT_EQ(EnemiesFeedback::nbSpawnBoss, 1);
    Frame();
    EXPECT_EQ(boss.GetLife(), 6);

    // Ends on zone 0, where the boss still stands because its death animation was never ended.
    // That is why leaving enemies are skipped and EnemyOn, which expects exactly one, is not used.
    for (int z : {1, 2, 3, 0}) {
        SetObjective(z);
        for (auto* enemy : EnemiesOn(z)) {
            if (!enemy->monsterLeave) {
                EXPECT_NE(enemy->Type(), EnemyType::BossType1) << "zone " << z;
            }
        }
    }
    EXPECT_EQ(spawns, 1);
}

TEST_F(EnemiesFeedbackTest, TheBossLifeFollowsTheFinishedGamesOfTheSave) {
    struct Row {
        std::int32_t finished;
        std::int32_t life;
    };
    // Without a finished game the boss has 1 life point; from the first finished game on it has 6,
    // and more games do not raise it.
    for (const Row row : {Row{0, 1}, Row{1, 6}, Row{4, 6}}) {
        SetSave(row.finished);
        EXPECT_EQ(TovixEnemy::MonsterBossLife(), row.life) << row.finished << " finished games";
    }
}

TEST_F(EnemiesFeedbackTest, ASaveThatForbidsTheBossGivesOrdinaryMonstersAllGame) {
    SetSave(1, 2); // two games won with a mask in this world: no boss now
    BuildMouth();
    PassBossMoment();
    for (int z : {0, 1, 2, 3}) {
        SetObjective(z);
        auto& enemy = EnemyOn(z);
        EXPECT_TRUE(enemy.Type() == EnemyType::MonsterType1 || enemy.Type() == EnemyType::MonsterType2)
            << "zone " << z;
    }
    EXPECT_EQ(EnemiesFeedback::nbSpawnBoss, 0);
}

TEST_F(EnemiesFeedbackTest, KillingTheBossShowsTheEffectAtOnceAndTheMaskOnTheFaceLater) {
    // Replaces the save from SetUp, under which the boss would need six seconds of brushing.
    SetSave(0); // a first boss falls at the first second
    auto& layer = engine.CreateObject("Face");
    layer.SetTag("MaskLayer");
    BuildMouth();
    PassBossMoment();
    SetObjective(0);
    auto& boss = EnemyOn(0);
    ASSERT_EQ(boss.Type(), EnemyType::BossType1);
    EnemiesFeedback& owner = *Owner(0);
    EXPECT_EQ(owner.MaskParent(), &layer);

    Brush(0);
    // With the frame in Brush this is 0.9 s, so the boss's single life point is still there and
    // nothing may be unlocked yet.
    Frames(8);
    EXPECT_FALSE(game->maskIsUnlock);
    Frame();
    EXPECT_TRUE(boss.IsAlreadyDead());
    EXPECT_EQ(data->GetUnlockMask(), boss.HatMask());
    EXPECT_TRUE(game->maskIsUnlock);
    EXPECT_EQ(game->bossTimersStarted, 1);
    engine::SceneObject* effect = owner.MaskEffectInstance();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->Name(), "EffectTopLeft"); // zone HAUT_GAUCHE
    // The effect hangs under the RealTransform of the tooth, which the fixture names "Real".
    EXPECT_EQ(effect->Parent()->Name(), "Real");
    EXPECT_TRUE(layer.Children().empty());

    // The mask follows 3 s after the kill: after 29 frames the effect is still alone, and the
    // thirtieth removes it and puts the mask on the face.
    Frames(29);
    EXPECT_NE(owner.MaskEffectInstance(), nullptr);
    EXPECT_TRUE(layer.Children().empty());
    Frame();
    EXPECT_EQ(owner.MaskEffectInstance(), nullptr);
    ASSERT_EQ(layer.Children().size(), 1u);
    auto* shown = layer.Children().front()->GetComponent<ARMasks>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->ID(), "a1");
    EXPECT_TRUE(shown->Visibility());
}

TEST_F(EnemiesFeedbackTest, WithoutEffectPlaceOrMaskLayerTheMaskStillComesAtTheRoot) {
    SetSave(0);
    // Read by BuildMouth while it creates the teeth, so it has to be set before that call.
    withRealTransforms = false;
    BuildMouth();
    PassBossMoment();
    SetObjective(3);
    auto& boss = EnemyOn(3);
    ASSERT_EQ(boss.Type(), EnemyType::BossType1);
    EnemiesFeedback& owner = *Owner(3);
    EXPECT_EQ(owner.MaskParent(), nullptr);
    Brush(3);
    Frames(9);
    ASSERT_TRUE(boss.IsAlreadyDead());
    // The boss is dead, yet this flag stays false: with no place for the effect, the step that
    // raises it in the previous test does not happen.
    EXPECT_FALSE(game->maskIsUnlock);
    EXPECT_EQ(owner.MaskEffectInstance(), nullptr);
    Seconds(3);
    engine::SceneObject* root = engine.Find("a1");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Parent(), nullptr);
    auto* shown = root->GetComponentInChildren<ARMasks>();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->Visibility());
}

TEST_F(EnemiesFeedbackTest, ABossSentAwayAliveShowsNoMask) {
    BuildMouth();
    PassBossMoment();
    SetObjective(1);
    auto& boss = EnemyOn(1);
    ASSERT_EQ(boss.Type(), EnemyType::BossType1);
    SetObjective(2);
    EXPECT_TRUE(boss.monsterLeave);
    // Longer than the 3 s a mask takes after a kill, so a wrongly scheduled one would have
    // appeared by now.
    Seconds(4);
    EXPECT_FALSE(game->maskIsUnlock);
    EXPECT_EQ(Owner(1), nullptr);
    EXPECT_EQ(engine.Find("a1"), nullptr);
}

// The draw takes the fitting templates only; a list without one logs and places nothing.
TEST_F(EnemiesFeedbackTest, TheDrawPicksAmongFittingTemplatesAndNeverLoopsWithoutOne) {
    BuildMouth({Enemy(EnemyType::MonsterType1, "M1"), Enemy(EnemyType::BossType1, "Boss")});
    EnemiesFeedback& feedback = *feedbacks[1][0];
    // Repeated because the draw is random: a single call could return the fitting template by
    // luck.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(feedback.GetRandomEnemy(true)->MonsterType, EnemyType::BossType1);
        EXPECT_EQ(feedback.GetRandomEnemy(false)->MonsterType, EnemyType::MonsterType1);
    }
    EXPECT_TRUE(log.Errors().empty());

    SetObjective(4); // no MonsterType3 for the front teeth
    EXPECT_TRUE(EnemiesOn(4).empty());
    ASSERT_FALSE(log.Errors().empty());
    EXPECT_NE(log.Errors().back().find("EnemiesPrefab holds no"), std::string::npos);

    EnemiesFeedback& other = *feedbacks[2][0];
    other.EnemiesPrefab = {Enemy(EnemyType::MonsterType3)};
    // MonsterType3 is kept for the front teeth, so it does not count as an ordinary monster here
    // and the result is null.
    EXPECT_EQ(other.GetRandomEnemy(false), nullptr);
    EXPECT_EQ(other.GetRandomEnemy(EnemyType::BossType1), nullptr);
}

TEST_F(EnemiesFeedbackTest, BothOrdinaryMonstersComeOut) {
    BuildMouth();
    EnemiesFeedback& feedback = *feedbacks[1][0];
    std::set<EnemyType> drawn;
    // If both are equally likely, 100 draws miss one of them with a chance of 2 in 2^100, so the
    // test does not fail by luck.
    for (int i = 0; i < 100; ++i) {
        drawn.insert(feedback.GetRandomEnemy(false)->MonsterType);
    }
    EXPECT_EQ(drawn, (std::set<EnemyType>{EnemyType::MonsterType1, EnemyType::MonsterType2}));
}

TEST_F(EnemiesFeedbackTest, InitializeFailsWithoutTeethAndResetsTheBossCount) {
    BuildMouth();
    // The count is static and shared by every feedback. Starting from 1 shows both that a failed
    // Initialize leaves it alone and that a successful one clears it.
    EnemiesFeedback::nbSpawnBoss = 1;
    auto& lone = engine.CreateObject("Lone").AddComponent<EnemiesFeedback>();
    EXPECT_FALSE(lone.Initialize());
    EXPECT_EQ(EnemiesFeedback::nbSpawnBoss, 1);
    EXPECT_TRUE(feedbacks[1][0]->Initialize());
    EXPECT_EQ(EnemiesFeedback::nbSpawnBoss, 0);
}

} // namespace
} // namespace Havlora
