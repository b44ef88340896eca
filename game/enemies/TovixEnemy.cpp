/*
 * Takes an enemy from its first frame to its removal. Start sets life and sounds, Brushing takes
 * one life per call, Die begins the departure, and OnDeathAnimationEnd destroys the object.
 * Animator flags request the animations, and the animation handlers carry the enemy on to its next
 * state. Life tells the two endings apart: at 0 or below the enemy was defeated, above 0 it was
 * sent away.
 */
#include "game/enemies/TovixEnemy.h"

#include <algorithm>

#include "core/utils/GameObjectExtensions.h"
#include "core/utils/ListExtensions.h"
#include "engine/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "game/enemies/monstersEvent.h"
#include "game/loop/TovixGame.h"
#include "game/progress/ResourcesBank.h"
#include "game/session/GameDataManager.h"

namespace Havlora {

namespace {

// A null group is assigned as well, replacing whatever output the audio template had set.
void Route(engine::AudioSource* source, const MonsterAudioConfig::Group& group) {
    if (source != nullptr) {
        source->outputAudioMixerGroup = group;
    }
}

void Mute(engine::AudioSource* source, bool mute) {
    if (source != nullptr) {
        source->mute = mute;
    }
}

} // namespace

// Six hits once at least one game has been played. In the first game, or without a bank, a single
// hit defeats the boss.
std::int32_t TovixEnemy::MonsterBossLife() {
    ResourcesBank* bank = ResourcesBank::Instance();
    return bank != nullptr && bank->NbGamesPlayed() > 0 ? 6 : 1;
}

// Audio is set up before Spawn, which already plays the talk and idle sounds. The life event comes
// last, so listeners receive the starting value.
void TovixEnemy::Start() {
    monsterLeave = false;
    Life = MonsterType == EnemyType::BossType1 ? MonsterBossLife() : MonsterLife;
    SetUpAudio();
    Spawn();
    ForceNoEvent = false;
    onLifeChange_.Raise(Life);
}

// Without a template, or without the config component on what it builds, audioInstance_ stays
// empty and the enemy simply runs without sound.
void TovixEnemy::SetUpAudio() {
    if (!AudioTemplate) {
        return;
    }
    auto* audio = AudioTemplate(Object()).GetComponent<TovixEnemyAudioConfig>();
    if (audio == nullptr) {
        return;
    }
    audioInstance_ = audio->WeakFromThis<TovixEnemyAudioConfig>();
    Route(audio->TalkAudioOutput(), AudioConfig.MixerGroupTalks);
    Route(audio->IdleAudioOutput(), AudioConfig.MixerGroupIdles);
    Route(audio->HurtAudioOutput(), AudioConfig.MixerGroupHurts);
    Route(audio->AttackAudioOutput(), AudioConfig.MixerGroupAttack);
    Route(audio->DieAudioOutput(), AudioConfig.MixerGroupDies);
}

void TovixEnemy::Spawn() {
    MirrorEffects();
    SetAnimatorBool("spawn", true);
    TovixEnemyAudioConfig* audio = AudioInstance();
    if (audio == nullptr) {
        return;
    }
    PlayRandom(audio->TalkAudioOutput(), AudioConfig.Talks, RandomTalkSound);
    if (!AudioConfig.Idles.empty() && audio->IdleAudioOutput() != nullptr) {
        PlayRandom(audio->IdleAudioOutput(), AudioConfig.Idles, RandomIdleSound, true);
        // The routine is kept so that Die can stop an unfinished fade-in.
        fade_ = StartRoutine(SoundFade(0, 1, SoundFadeDuration));
    }
}

// A negative parent scale mirrors the enemy, and the particle textures are flipped to match. A
// parent scaled (-1, 1) gives U = 1 and V = 0; without a parent both are 0.
void TovixEnemy::MirrorEffects() {
    const engine::SceneObject* parent = Object().Parent();
    const float x = parent != nullptr && parent->localScale.x < 0 ? 1.0f : 0.0f;
    const float y = parent != nullptr && parent->localScale.y < 0 ? 1.0f : 0.0f;
    for (const auto& handle : specialEffects) {
        if (auto effect = handle.lock()) {
            TovixCore::GameObjectExtensions::DoWithComponent<engine::ParticleSystem>(
                *effect, [x, y](engine::ParticleSystem& particles) {
                    particles.textureSheetFlipU = x;
                    particles.textureSheetFlipV = y;
                });
        }
    }
}

void TovixEnemy::SetAnimatorBool(const char* key, bool value) const {
    if (auto animator = MonsterAnimations.lock()) {
        animator->SetBool(key, value);
    }
}

// The variable last carries the index of one draw into the next, and each kind of sound has its
// own. With no source or no clips it is left unchanged.
void TovixEnemy::PlayRandom(engine::AudioSource* source, const MonsterAudioConfig::Clips& clips, int& last,
                            bool loop) {
    if (source == nullptr || clips.empty()) {
        return;
    }
    int index = -1;
    const auto& clip = TovixCore::ListExtensions::GetRandomItem(clips, index, last, GetEngine().Rng());
    last = index;
    source->SetClip(clip);
    source->loop = loop;
    source->Play();
}

// Moves the volume in a straight line: from 1 to 0, a quarter of the way through it is 0.75. Time
// is capped at duration, so the last step lands exactly on the target. The duration must be above
// zero because it divides.
engine::Routine TovixEnemy::SoundFade(float from, float to, float duration) {
    float t = 0;
    while (true) {
        t = std::min(t + GetEngine().GetTime().deltaTime, duration);
        // Fetched anew each frame, as the audio object may disappear while the fade runs.
        if (TovixEnemyAudioConfig* audio = AudioInstance(); audio != nullptr && audio->IdleAudioOutput()) {
            audio->IdleAudioOutput()->volume = from + (to - from) * t / duration;
        }
        if (t >= duration) {
            co_return;
        }
        co_await engine::WaitForEndOfFrame();
    }
}

// Acts on the life before the hit. Starting at 2, the first call raises 1 and plays a hit, the
// second raises 0 and defeats the enemy, and a third takes Life to -1 without event or sound.
void TovixEnemy::Brushing() {
    const std::int32_t old = Life;
    Life = old - 1;
    if (old > 0) {
        onLifeChange_.Raise(Life);
    }
    if (old == 1) {
        if (IsDead) {
            return;
        }
        // Must come before Die, whose event leads EnemiesFeedback to read the unlocked mask.
        if (hatMask_) {
            if (GameDataManager* data = GameDataManager::Instance()) {
                data->UnlockMaskObject(hatMask_);
            }
        }
        // Set before the hit animation is requested, because OnHitAnimationEnd reads it to choose
        // between dying and attacking.
        IsDead = true;
        Hit();
        Die();
    } else if (Life > 0) {
        Hit();
    }
}

void TovixEnemy::Hit() {
    if (TovixEnemyAudioConfig* audio = AudioInstance()) {
        PlayRandom(audio->HurtAudioOutput(), AudioConfig.Hurts, RandomHurtSound);
    }
    SetAnimatorBool("hit", true);
}

// Serves both a defeat from Brushing and a departure ordered by EnemiesFeedback. It begins the
// leaving animation and does not destroy the object.
void TovixEnemy::Die() {
    // Lets checkIfEnemyisOn(true) ignore this enemy while it is still on the tooth.
    monsterLeave = true;
    if (!ForceNoEvent) {
        onDeath_.Raise(hatMask_);
    }
    Object().position = Object().position + Object().Forward();
    TovixEnemyAudioConfig* audio = AudioInstance();
    if (audio != nullptr && audio->IdleAudioOutput() != nullptr) {
        // The fade-in may still run: the fade-out takes over.
        StopRoutine(fade_);
        fade_ = StartRoutine(SoundFade(1, 0, SoundFadeDuration));
    }
    if (audio != nullptr) {
        PlayRandom(audio->DieAudioOutput(), AudioConfig.Dies, RandomDieSound);
    }
    // A paused animator has speed 0 and would not reach the end of the death animation, which is
    // where the object is destroyed.
    Pause(false);
    SetAnimatorBool("death", true);
    // Done for a boss that was defeated and for one that was sent away.
    if (MonsterType == EnemyType::BossType1) {
        if (engine::SceneObject* object = GetEngine().Find("TovixGame")) {
            if (auto* game = object->GetComponent<TovixGame>()) {
                game->PassBossTimer();
            }
        }
    }
    if (GameDataManager* data = GameDataManager::Instance()) {
        // A defeat extends the combo, while an enemy leaving with life left breaks it.
        if (Life <= 0) {
            data->UpdateCombo();
        } else {
            data->BrokenCombo();
        }
    }
}

void TovixEnemy::AddHatElement(MaskPtr mask) {
    Equip(std::move(mask));
}

// Also publishes the hat as the current mask; a null mask clears both.
void TovixEnemy::Equip(MaskPtr mask) {
    hatMask_ = std::move(mask);
    if (GameDataManager* data = GameDataManager::Instance()) {
        data->currentMask = hatMask_;
    }
}

// Freezes the animation through its speed and passes the same speed to the animated parts. Sounds
// are muted and not stopped, so a looping idle clip is still running when the pause ends.
void TovixEnemy::Pause(bool pause) {
    if (auto animator = MonsterAnimations.lock()) {
        const float speed = pause ? 0.0f : 1.0f;
        animator->speed = speed;
        TovixCore::GameObjectExtensions::DoWithComponent<monstersEvent>(
            animator->Object(), [speed](monstersEvent& relay) { relay.setPauseAnimationEnemyParts(speed); });
    }
    if (TovixEnemyAudioConfig* audio = AudioInstance()) {
        Mute(audio->TalkAudioOutput(), pause);
        Mute(audio->IdleAudioOutput(), pause);
        Mute(audio->HurtAudioOutput(), pause);
        Mute(audio->AttackAudioOutput(), pause);
        Mute(audio->DieAudioOutput(), pause);
    }
}

void TovixEnemy::Attack() {
    SetAnimatorBool("attack", true);
}

void TovixEnemy::OnSpawnAnimationEnd() {
    Attack();
}

// The sound is tied to this moment of the animation; Attack itself sets the flag and plays
// nothing.
void TovixEnemy::OnAttackAnimation() {
    if (TovixEnemyAudioConfig* audio = AudioInstance()) {
        PlayRandom(audio->AttackAudioOutput(), AudioConfig.Attack, RandomAttackSound);
    }
}

// A survivor returns to its attack, so a hit interrupts the attacking without ending it.
void TovixEnemy::OnHitAnimationEnd() {
    if (IsDead) {
        Die();
    } else {
        SetAnimatorBool("attack", true);
    }
}

// Destruction waits until here so that the death animation can play out on a live object.
void TovixEnemy::OnDeathAnimationEnd() {
    GetEngine().Destroy(Object());
}

} // namespace Havlora
