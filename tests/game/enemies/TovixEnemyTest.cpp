/*
 * Checks a single enemy on a tooth, without zones or objectives: its life, death, sounds, pausing
 * and animation events. Make builds it with sounds and an animated arm, and the first Frame starts
 * it, which fills its life, creates the audio object and links the relay. Tests that need a
 * special save, scale or subscription therefore set it up before that frame. From then on Brushing
 * takes one life point per call, while SendMessage on the animated child plays the part of the
 * animation clips.
 */
#include "game/enemies/TovixEnemy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/render/ParticleSystem.h"
#include "game/enemies/EnemyFixture.h"
#include "game/enemies/TovixEnemyObject.h"
#include "game/enemies/monstersEvent.h"

namespace Havlora {
namespace {

using EnemyFixture::EnemyType;
using Clip = std::shared_ptr<const engine::AudioClip>;

Clip Sound(const std::string& name) {
    // At 2 s a clip outlasts the few frames of 0.1 s a test runs after starting it, so IsPlaying
    // does not depend on exact timing.
    return std::make_shared<engine::AudioClip>(name, 2.0f);
}

class TovixEnemyTest : public EnemyFixture::GameTest {
protected:
    static constexpr float dt = 0.1f;
    // Same order as the list returned by Sources, because the routing test compares both by index.
    // The names also serve as mixer group names.
    static constexpr const char* kinds[] = {"Talks", "Idles", "Hurts", "Attack", "Dies"};

    void SetUp() override {
        StartGame();
        // The groups must exist before Make looks them up by name.
        for (const char* kind : kinds) {
            mixer->AddGroup(kind);
        }
    }

    // An enemy with its five sound sources, two clips of each kind, and one animated part,
    // on a tooth; it starts with the next frame.
    TovixEnemy& Make(EnemyType type = EnemyType::MonsterType1) {
        auto& object = EnemyFixture::Enemy(type).Build(tooth);
        auto& enemy = *object.GetComponent<TovixEnemy>();
        auto& config = enemy.AudioConfig;
        config.Talks = {Sound("talk1"), Sound("talk2")};
        config.Idles = {Sound("idle1"), Sound("idle2")};
        config.Hurts = {Sound("hurt1"), Sound("hurt2")};
        config.Attack = {Sound("attack1"), Sound("attack2")};
        config.Dies = {Sound("die1"), Sound("die2")};
        config.MixerGroupTalks = mixer->FindGroup("Talks");
        config.MixerGroupIdles = mixer->FindGroup("Idles");
        config.MixerGroupHurts = mixer->FindGroup("Hurts");
        config.MixerGroupAttack = mixer->FindGroup("Attack");
        config.MixerGroupDies = mixer->FindGroup("Dies");
        // Stands in for the audio prefab: the enemy calls it for its own copy, so AudioInstance is
        // usable only after the first frame.
        enemy.AudioTemplate = [](engine::SceneObject& parent) -> engine::SceneObject& {
            auto& root = parent.CreateChild("Audio");
            auto& audio = root.AddComponent<TovixEnemyAudioConfig>();
            TovixEnemyAudioConfig::Source* slots[] = {&audio.TalkAudioSource, &audio.IdleAudioSource,
                                                      &audio.HurtAudioSource, &audio.AttackAudioSource,
                                                      &audio.DiesAudioSource};
            // The sources get no mixer group here; routing them from AudioConfig is the enemy's
            // work and is what the sound test checks.
            for (auto* slot : slots) {
                *slot = root.CreateChild("Source")
                            .AddComponent<engine::AudioSource>()
                            .WeakFromThis<engine::AudioSource>();
            }
            return root;
        };
        auto& animated = *object.FindChild("Animated");
        auto& part =
            animated.CreateChild("Arm").AddComponent<engine::Animator>(EnemyFixture::MonsterController());
        relay = animated.GetComponent<monstersEvent>();
        // Parts are animators beside the main one; the relay passes bools and freezing on to them.
        relay->EnemyParts = {part.WeakFromThis<engine::Animator>()};
        monster = animated.GetComponent<engine::Animator>();
        arm = &part;
        return enemy;
    }

    static std::vector<engine::AudioSource*> Sources(const TovixEnemy& enemy) {
        auto* audio = enemy.AudioInstance();
        return {audio->TalkAudioOutput(), audio->IdleAudioOutput(), audio->HurtAudioOutput(),
                audio->AttackAudioOutput(), audio->DieAudioOutput()};
    }

    void Frame() { engine.Tick(dt); }

    std::shared_ptr<engine::AudioMixer> mixer = std::make_shared<engine::AudioMixer>("Monsters");
    // The engine belongs to a base class, so it is already built when this initializer runs.
    engine::SceneObject& tooth = engine.CreateObject("Tooth");
    monstersEvent* relay = nullptr;
    engine::Animator* monster = nullptr;
    engine::Animator* arm = nullptr;
};

TEST_F(TovixEnemyTest, AMonsterTakesNineSecondsOfBrushingAndNeverTheSameHurtTwiceInARow) {
    auto& enemy = Make();
    std::vector<TovixEnemy::MaskPtr> deaths;
    // Both subscriptions come before the first frame, since the starting life of 9 is itself
    // reported as a change.
    auto death = enemy.OnDeath().Connect([&](TovixEnemy::MaskPtr mask) { deaths.push_back(mask); });
    std::vector<std::int32_t> lives;
    auto life = enemy.OnLifeChange().Connect([&](std::int32_t left) {
        lives.push_back(left);
        EXPECT_TRUE(deaths.empty()) << "the last point is told before the death";
    });
    Frame();
    ASSERT_EQ(enemy.GetLife(), 9);
    EXPECT_EQ(lives, std::vector<std::int32_t>{9});
    engine::AudioSource& hurt = *enemy.AudioInstance()->HurtAudioOutput();
    std::string last;
    for (int hit = 1; hit <= 8; ++hit) {
        enemy.Brushing();
        EXPECT_EQ(enemy.GetLife(), 9 - hit);
        ASSERT_TRUE(hurt.IsPlaying());
        // With two clips, no repeat means strict alternation. A plain random draw would pass the
        // seven real comparisons only once in 128 runs; the first compares with an empty name.
        EXPECT_NE(hurt.Clip()->Name(), last) << "hit " << hit;
        last = hurt.Clip()->Name();
        EXPECT_TRUE(monster->GetBool("hit"));
        Frame();
    }
    EXPECT_FALSE(enemy.IsAlreadyDead());
    EXPECT_TRUE(deaths.empty());

    // The ninth point: eight hits left 1, and this call brings 0, the life report, the death and
    // the combo step in one go.
    enemy.Brushing();
    EXPECT_TRUE(enemy.IsAlreadyDead());
    EXPECT_TRUE(enemy.monsterLeave);
    EXPECT_TRUE(monster->GetBool("death"));
    ASSERT_EQ(deaths.size(), 1u);
    // An ordinary monster wears no mask, so listeners get null and have to allow for it.
    EXPECT_EQ(deaths[0], nullptr);
    EXPECT_EQ(data->ComboStepValue(), 1);

    enemy.Brushing(); // after death: nothing
    EXPECT_EQ(deaths.size(), 1u);
    EXPECT_EQ(data->ComboStepValue(), 1);
    EXPECT_EQ(lives, (std::vector<std::int32_t>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
}

TEST_F(TovixEnemyTest, ABossKilledByBrushingUnlocksItsMaskBeforeItsDeathIsTold) {
    // Has to precede the first frame, in which the boss takes its life from the save.
    SetSave(0); // no finished game: one life point
    auto& boss = Make(EnemyType::BossType1);
    // The second mask of the world, so the checks below show that the worn mask is unlocked and
    // not simply the first in the list.
    auto mask = data->getMaskByID("a2");
    boss.AddHatElement(mask);
    EXPECT_EQ(boss.HatMask(), mask);
    EXPECT_EQ(data->currentMask, mask);
    TovixEnemy::MaskPtr unlockedAtDeath;
    TovixEnemy::MaskPtr told;
    auto death = boss.OnDeath().Connect([&](TovixEnemy::MaskPtr m) {
        told = m;
        // Read inside the callback to prove the order: a listener to the death can already ask for
        // the unlocked mask.
        unlockedAtDeath = data->GetUnlockMask();
    });
    Frame();
    ASSERT_EQ(boss.GetLife(), 1);
    boss.Brushing();
    EXPECT_EQ(told, mask);
    EXPECT_EQ(unlockedAtDeath, mask);
    EXPECT_EQ(bank->LoadForCurrentProfile().Levels.at(0).AvailableMasks, std::vector<std::string>{"a2"});
    EXPECT_EQ(game->bossTimersStarted, 1);
}

TEST_F(TovixEnemyTest, LeavingAliveTellsTheDeathAndBreaksTheCombo) {
    auto& enemy = Make();
    enemy.ForceNoEvent = true; // cleared at start
    int deaths = 0;
    auto death = enemy.OnDeath().Connect([&](TovixEnemy::MaskPtr) { ++deaths; });
    Frame();
    EXPECT_FALSE(enemy.ForceNoEvent);
    // Puts the combo at 1, so that the fall to 0 after Die is visible.
    data->UpdateCombo();
    const engine::Vector3 before = enemy.Object().position;

    // Called with life left, this is a departure: the death is told and monsterLeave is set, but
    // IsAlreadyDead stays false and the combo is lost instead of raised.
    enemy.Die();
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(enemy.monsterLeave);
    EXPECT_FALSE(enemy.IsAlreadyDead());
    EXPECT_EQ(data->ComboStepValue(), 0);
    EXPECT_FLOAT_EQ(enemy.Object().position.z, before.z + 1);
    EXPECT_EQ(game->bossTimersStarted, 0); // a monster is no boss

    // With the flag raised after the start, a further Die leaves the count of told deaths at 1.
    enemy.ForceNoEvent = true;
    enemy.Die();
    EXPECT_EQ(deaths, 1);
}

TEST_F(TovixEnemyTest, SoundsArriveRoutedFadeAndPauseWithTheAnimation) {
    auto& enemy = Make();
    Frame();
    const auto sources = Sources(enemy);
    for (std::size_t i = 0; i < sources.size(); ++i) {
        ASSERT_NE(sources[i], nullptr);
        EXPECT_EQ(sources[i]->outputAudioMixerGroup, mixer->FindGroup(kinds[i])) << kinds[i];
    }
    engine::AudioSource& talk = *sources[0];
    engine::AudioSource& idle = *sources[1];
    EXPECT_TRUE(talk.IsPlaying());
    EXPECT_FALSE(talk.loop);
    EXPECT_TRUE(idle.IsPlaying());
    EXPECT_TRUE(idle.loop);
    EXPECT_TRUE(monster->GetBool("spawn"));
    // The idle fade-in: 0 to 1 over 0.3 s, one step at start and one at each frame's end.
    EXPECT_NEAR(idle.volume, 2.0f / 3, 1e-4);
    // The third step of the fade: 3 x 0.1 s of 0.3 s gives full volume.
    Frame();
    EXPECT_NEAR(idle.volume, 1.0f, 1e-4);

    // Freezing reaches the main animator, its parts and all five sources, which are muted.
    enemy.Pause(true);
    EXPECT_EQ(monster->speed, 0);
    EXPECT_EQ(arm->speed, 0);
    for (auto* source : sources) {
        EXPECT_TRUE(source->mute);
    }
    // A part set while frozen stays frozen.
    arm->speed = 1;
    // Setting a bool through the relay also brings the part's speed back in line with the paused
    // enemy, while the bool itself is still stored.
    relay->setAnimationEnemyParts("attack", true);
    EXPECT_EQ(arm->speed, 0);
    EXPECT_TRUE(arm->GetBool("attack"));

    enemy.Die(); // resumes to play its death
    EXPECT_EQ(monster->speed, 1);
    for (auto* source : sources) {
        EXPECT_FALSE(source->mute);
    }
    // Index 4 is the death source, the last in the order of kinds.
    EXPECT_TRUE(sources[4]->IsPlaying());
    // The fade-out takes its first step inside Die, before any frame: 1 - 0.1 / 0.3 = 2/3. Each
    // later frame takes another third.
    EXPECT_NEAR(idle.volume, 2.0f / 3, 1e-4);
    Frame();
    EXPECT_NEAR(idle.volume, 1.0f / 3, 1e-4);
    Frame();
    EXPECT_NEAR(idle.volume, 0.0f, 1e-4);
}

TEST_F(TovixEnemyTest, TheAnimationEventsDriveTheEnemyAndItsParts) {
    auto& enemy = Make();
    engine::SceneObject& animated = monster->Object();
    auto& fx = enemy.Object().CreateChild("Slash");
    fx.SetActive(false);
    relay->FXAttack = {fx.Handle()};
    Frame();
    ASSERT_EQ(relay->EnemyScript(), &enemy);
    // SendMessage returns whether a receiver handled the event, so a renamed handler fails here
    // with the event's name.
    auto send = [&](const char* event) { EXPECT_TRUE(animated.SendMessage(event, "")) << event; };

    send("OnSpawnBegin");
    // The parts copy the main animator only when a Begin event arrives, which keeps them in step
    // with the clip that is really playing.
    EXPECT_TRUE(arm->GetBool("spawn"));
    send("OnSpawnEnd");
    EXPECT_FALSE(monster->GetBool("spawn"));
    EXPECT_FALSE(arm->GetBool("spawn"));
    EXPECT_TRUE(monster->GetBool("attack")); // the spawn ends in an attack

    engine::AudioSource& attack = *enemy.AudioInstance()->AttackAudioOutput();
    send("OnAttackBegin");
    EXPECT_TRUE(arm->GetBool("attack"));
    EXPECT_TRUE(attack.IsPlaying());
    send("displayAttackSprite");
    EXPECT_TRUE(fx.ActiveSelf());
    send("hideAttackSprite");
    EXPECT_FALSE(fx.ActiveSelf());
    send("OnAttackEnd");
    EXPECT_FALSE(monster->GetBool("attack"));

    // Takes one of nine points, so the enemy is alive when its hit ends and goes back to
    // attacking.
    enemy.Brushing();
    send("OnHitBegin");
    EXPECT_TRUE(arm->GetBool("hit"));
    send("OnHitEnd"); // a living enemy goes back to its attack
    EXPECT_FALSE(monster->GetBool("hit"));
    EXPECT_TRUE(monster->GetBool("attack"));
    EXPECT_FALSE(enemy.monsterLeave);
    // Nothing is checked afterwards; the relay only has to accept the event.
    send("OnSpawnLoop");

    send("OnDeathBegin");
    EXPECT_TRUE(arm->GetBool("death"));
    // The event alone removes the enemy, even with life left. After the next frame the references
    // to it and to its children are no longer valid.
    send("OnDeathEnd");
    Frame();
    EXPECT_EQ(tooth.FindChild("Monster"), nullptr);
}

TEST_F(TovixEnemyTest, EffectsMirrorWithTheToothAndCarriedItemsKnowTheirOwner) {
    // A negative x scale is how a tooth is mirrored; it has to be set before the first frame,
    // where the effects take their flip from it.
    tooth.localScale = {-1, 1, 1};
    auto& enemy = Make();
    auto& effect = enemy.Object().CreateChild("Sparks");
    auto& particles = effect.AddComponent<engine::ParticleSystem>();
    auto& bare = enemy.Object().CreateChild("NoParticles");
    // One effect with particles, one without and one empty handle: the second is reported by name,
    // and the empty one must not stop the start.
    enemy.specialEffects = {effect.Handle(), bare.Handle(), {}};
    auto& hat = enemy.Object().CreateChild("Hat").AddComponent<TovixEnemyObject>();
    Frame();
    EXPECT_EQ(particles.textureSheetFlipU, 1);
    EXPECT_EQ(particles.textureSheetFlipV, 0);
    const auto errors = log.Lines(LogLevel::Error);
    const auto warnings = log.Lines(LogLevel::Warning);
    bool reported = false;
    // The report may come as an error or as a warning, so both levels are searched.
    for (const auto& lines : {errors, warnings}) {
        for (const auto& line : lines) {
            reported = reported ||
                       line.find("NoParticles is trying to access a null component") != std::string::npos;
        }
    }
    EXPECT_TRUE(reported);
    EXPECT_EQ(hat.Owner(), &enemy);
    EXPECT_EQ(hat.Slot, TovixEnemyObject::ESlot::Hat);
}

} // namespace
} // namespace Havlora
