/*
 * Prepares the factories for a world's three ordinary monsters, its boss and its four root mask
 * effects. EnemiesTemplate drives the rest: for each type, Monster gathers the controller, audio
 * clips, audio prefab and sprite up front, then wraps them in a function that assembles a new
 * object under a given parent. These functions hold copies of what they took from the theme, not
 * the theme itself, so they stay usable after it is gone. Controller, clips and sprite are made
 * once per template and shared by the monsters built from it.
 */
#include "game/content/MonsterTemplates.h"

#include <utility>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/content/ContentParts.h"
#include "game/enemies/EnemiesFeedback.h"
#include "game/enemies/TovixEnemyAudioConfig.h"
#include "game/enemies/monstersEvent.h"

namespace Havlora {

namespace {

using EnemyType = TovixEnemy::EnemyType;
using P = ContentParts;

engine::AnimatorState AnimState(std::string name, engine::AnimationClip clip) {
    engine::AnimatorState state;
    state.name = std::move(name);
    state.clip = std::move(clip);
    return state;
}

engine::AnimatorTransition Transition(std::string from, std::string to,
                                      std::vector<engine::AnimatorCondition> conditions,
                                      std::optional<float> exitTime = std::nullopt) {
    return {std::move(from), std::move(to), std::move(conditions), exitTime};
}

} // namespace

// Each timed state opens with a Begin event at 0 and closes with an End event at its clip's full
// length. The End events use the same constants as the clip lengths, so changing a length moves
// its event too.
std::shared_ptr<const engine::AnimatorController> MonsterTemplates::Controller(float deathLength) {
    auto controller = std::make_shared<engine::AnimatorController>();
    // These names must match the strings given to If and IfNot below, as the transitions find
    // their bools by name.
    for (const char* name : {"spawn", "attack", "hit", "death"}) {
        controller->parameters.push_back({name, engine::AnimatorParameterType::Bool});
    }
    // Idle loops and sends no events. The attack sprite is asked for at 0.2 s and hidden at 0.6 s,
    // so it shows for 0.4 s of the 0.8 s attack.
    controller->states = {
        AnimState("Idle", P::AnimClip("Idle", 1.0f, true, {})),
        AnimState("Spawn", P::AnimClip("Spawn", SpawnLength, false,
                                       {{0, "OnSpawnBegin", ""}, {SpawnLength, "OnSpawnEnd", ""}})),
        AnimState("Attack", P::AnimClip("Attack", AttackLength, false,
                                        {{0, "OnAttackBegin", ""},
                                         {0.2f, "displayAttackSprite", ""},
                                         {0.6f, "hideAttackSprite", ""},
                                         {AttackLength, "OnAttackEnd", ""}})),
        AnimState("Hit",
                  P::AnimClip("Hit", HitLength, false, {{0, "OnHitBegin", ""}, {HitLength, "OnHitEnd", ""}})),
        AnimState("Death", P::AnimClip("Death", deathLength, false,
                                       {{0, "OnDeathBegin", ""}, {deathLength, "OnDeathEnd", ""}})),
    };
    controller->defaultState = "Idle";
    // Death first: the last hit asks for both, and dying wins. No transition starts from any
    // state, as one would enter its own state again every frame its condition holds.
    for (const char* from : {"Idle", "Spawn", "Attack", "Hit"}) {
        // Nothing leads out of Death, so once entered it is final.
        controller->transitions.push_back(Transition(from, "Death", {P::If("death")}));
    }
    // From Idle, a spawn is listed before a hit and a hit before an attack; keep this order when
    // adding transitions, since several bools can be true together.
    controller->transitions.push_back(Transition("Idle", "Spawn", {P::If("spawn")}));
    controller->transitions.push_back(Transition("Idle", "Hit", {P::If("hit")}));
    controller->transitions.push_back(Transition("Idle", "Attack", {P::If("attack")}));
    // Has no exit time, so an attack may cut the spawn short before OnSpawnEnd at 0.5 s is
    // reached. The way back to Idle on the next line also waits for its exit time.
    controller->transitions.push_back(Transition("Spawn", "Attack", {P::If("attack")}));
    controller->transitions.push_back(Transition("Spawn", "Idle", {P::IfNot("spawn")}, 1.0f));
    controller->transitions.push_back(Transition("Attack", "Hit", {P::If("hit")}));
    // Clearing "attack" is enough to leave; the clip need not have finished.
    controller->transitions.push_back(Transition("Attack", "Idle", {P::IfNot("attack")}));
    controller->transitions.push_back(Transition("Hit", "Attack", {P::If("attack")}));
    // Asks for both bools to be false, so a monster that is still attacking goes back through the
    // transition above and not to Idle.
    controller->transitions.push_back(Transition("Hit", "Idle", {P::IfNot("hit"), P::IfNot("attack")}, 1.0f));
    // Comes last because the states, the default state and the transitions must all be in place to
    // be checked together.
    controller->Validate();
    return controller;
}

// The stem is the same asset name that Monster gives to the sprite, so a monster's sounds and
// picture share one prefix.
MonsterAudioConfig MonsterTemplates::Clips(const WorldTheme& theme, const std::string& monster) {
    const std::string stem = theme.Asset(monster);
    MonsterAudioConfig clips;
    clips.Talks = P::Clips(stem + "_talk", 2, 1.2f);
    clips.Idles = P::Clips(stem + "_idle", 1, 2.0f);
    // Drawn several times per monster: never one alone.
    clips.Hurts = P::Clips(stem + "_hurt", 3, 0.4f);
    clips.Attack = P::Clips(stem + "_attack", 2, 0.6f);
    clips.Dies = P::Clips(stem + "_die", 2, 0.8f);
    return clips;
}

engine::Prefab MonsterTemplates::AudioTemplate(const std::string& monster) {
    return [monster](engine::SceneObject& parent) -> engine::SceneObject& {
        auto& root = parent.CreateChild(monster + "Audio");
        auto& config = root.AddComponent<TovixEnemyAudioConfig>();
        // Borrows root by reference, which is fine because the helper is used only while this
        // object is being built. It returns a weak reference, so the config does not keep its
        // sources alive.
        const auto source = [&root](const char* name) {
            auto& audio = root.CreateChild(name).AddComponent<engine::AudioSource>();
            // Keeps all five sources silent until something plays them.
            audio.playOnAwake = false;
            return audio.WeakFromThis<engine::AudioSource>();
        };
        config.TalkAudioSource = source("Talk");
        config.IdleAudioSource = source("Idle");
        config.HurtAudioSource = source("Hurt");
        config.AttackAudioSource = source("Attack");
        config.DiesAudioSource = source("Dies");
        return root;
    };
}

TovixEnemy::Template MonsterTemplates::Monster(const WorldTheme& theme, EnemyType type) {
    const bool boss = type == EnemyType::BossType1;
    // The enum value doubles as the index into theme.monsters, so the two orders must agree. The
    // boss has its own name and is never looked up there.
    const std::string name = boss ? theme.boss : theme.monsters[static_cast<std::size_t>(type)];
    const float scale = boss ? theme.bossScale : theme.monsterScale;
    // The boss takes longer to fall.
    auto controller = Controller(boss ? DeathLength * 2 : DeathLength);
    auto clips = Clips(theme, name);
    auto audio = AudioTemplate(name);
    auto sprite = std::make_shared<const engine::Sprite>(theme.Asset(name));
    const engine::Color tint = theme.tint;
    // Captures by value, so each call can build another monster from the same parts.
    engine::Prefab build = [=](engine::SceneObject& parent) -> engine::SceneObject& {
        auto& root = parent.CreateChild(name);
        P::SetLayer(root, "Monsters");
        root.localScale = {scale, scale, 1};
        auto& enemy = root.AddComponent<TovixEnemy>();
        enemy.MonsterType = type;
        enemy.AudioConfig = clips;
        enemy.AudioTemplate = audio;
        enemy.representation = sprite;

        auto& body = root.CreateChild("Animation");
        // Must come before the attack sprite is added, as SpriteChild copies the layer from this
        // object.
        body.SetLayer(root.Layer());
        auto& renderer = body.AddComponent<engine::SpriteRenderer>();
        renderer.sprite = sprite;
        auto& animator = body.AddComponent<engine::Animator>(controller);
        auto& relay = body.AddComponent<monstersEvent>();
        auto& attackFx = P::SpriteChild(body, "AttackFX", sprite->Name() + "_attack", tint);
        // Starts hidden. The relay gets its handle and sits on the same object as the animator,
        // whose events ask for it to be shown and hidden.
        attackFx.Object().SetActive(false);
        relay.FXAttack.push_back(attackFx.Object().Handle());
        enemy.MonsterAnimations = animator.WeakFromThis<engine::Animator>();

        // The values follow the field order of Particles: lifetime, speed, size, rate, maximum,
        // colour. At 4 a second living 0.6 s, about 2.4 are alive at once, well under the limit of
        // 6.
        auto& dust = P::ParticleChild(root, "Dust", {0.6f, 0.8f, 0.25f, 4, 6, tint});
        enemy.specialEffects.push_back(dust.Object().Handle());
        return root;
    };
    return {type, std::move(build), sprite};
}

engine::Prefab MonsterTemplates::RootMaskEffect(const WorldTheme& theme, const std::string& corner) {
    const std::string name = theme.Asset("RootMask" + corner);
    const engine::Color tint = theme.tint;
    // Captures only the finished name and the tint, so corner and theme need not outlive this
    // call.
    return [name, tint](engine::SceneObject& parent) -> engine::SceneObject& {
        auto& root = parent.CreateChild(name);
        P::SetLayer(root, "TovixFX");
        P::SpriteChild(root, "Roots", name, tint);
        P::ParticleChild(root, "Sparkles", {0.8f, 1.5f, 0.3f, 8, 10, tint});
        return root;
    };
}

std::shared_ptr<EnemiesFeedback> MonsterTemplates::EnemiesTemplate(const WorldTheme& theme) {
    auto enemies = std::make_shared<EnemiesFeedback>();
    for (const EnemyType type :
         {EnemyType::MonsterType1, EnemyType::MonsterType2, EnemyType::MonsterType3, EnemyType::BossType1}) {
        enemies->EnemiesPrefab.push_back(Monster(theme, type));
    }
    enemies->RootMaskLeft = RootMaskEffect(theme, "Left");
    enemies->RootMaskRight = RootMaskEffect(theme, "Right");
    enemies->RootMaskTopLeft = RootMaskEffect(theme, "TopLeft");
    enemies->RootMaskTopRight = RootMaskEffect(theme, "TopRight");
    return enemies;
}

} // namespace Havlora
