#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/utils/ComponentTools.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "game/enemies/EnemiesFeedback.h"
#include "game/enemies/TovixEnemy.h"
#include "game/enemies/monstersEvent.h"
#include "game/loop/ScriptedGame.h"
#include "game/objectives/ObjectiveHarness.h"
#include "game/progress/ResourcesBankFixture.h"
#include "game/session/GameDataManager.h"
#include "game/teeth/Tooth.h"

namespace Havlora::EnemyFixture {

using EnemyType = TovixEnemy::EnemyType;

// The four bools the monster animations use, on a state machine that stays in one state.
inline std::shared_ptr<const engine::AnimatorController> MonsterController() {
    auto controller = std::make_shared<engine::AnimatorController>();
    for (const char* name : {"spawn", "attack", "hit", "death"}) {
        controller->parameters.push_back({name, engine::AnimatorParameterType::Bool});
    }
    controller->states.push_back({"Idle"});
    return controller;
}

// An enemy template: the enemy's object, with its animated child carrying the animator and the
// animation-event relay.
inline TovixEnemy::Template Enemy(EnemyType type, std::string name = "Monster") {
    return {type, [type, name](engine::SceneObject& parent) -> engine::SceneObject& {
                auto& object = parent.CreateChild(name);
                auto& enemy = object.AddComponent<TovixEnemy>();
                enemy.MonsterType = type;
                auto& animated = object.CreateChild("Animated");
                auto& animator = animated.AddComponent<engine::Animator>(MonsterController());
                animated.AddComponent<monstersEvent>();
                enemy.MonsterAnimations = animator.WeakFromThis<engine::Animator>();
                return object;
            }};
}

inline std::vector<TovixEnemy::Template> AllEnemies() {
    return {Enemy(EnemyType::MonsterType1, "Monster1"), Enemy(EnemyType::MonsterType2, "Monster2"),
            Enemy(EnemyType::MonsterType3, "Monster3"), Enemy(EnemyType::BossType1, "Boss")};
}

// The save, the per-game data and the game loop's stand-in of one world "W1" with three masks,
// and the local profile as the current one.
class GameTest : public ResourcesBankFixture::BankTest {
protected:
    static constexpr float GameDuration = 120;

    GameTest() {
        connector->current = ResourcesBankFixture::Child(Profile::LocalProfileID);
        connector->list = ProfileList{connector->current};
    }

    // Starts a game whose boss moment is not reached yet.
    void StartGame() {
        bank = &Make({ResourcesBankFixture::World("W1", {"a1", "a2", "a3"})}, ItemConfigFixture::Shop());
        data = &engine.CreateObject("GameDataManager")
                    .AddComponent<GameDataManager>(TovixGameConfig{10, GameDuration, 50});
        game = &engine.CreateObject("TovixGame").AddComponent<test::ScriptedGame>();
        data->AttachToGame(*game);
        game->BeginPlay();
        game->SessionTime = GameDuration;
    }
    void PassBossMoment() { game->SessionTime = 0; }

    void SetSave(std::int32_t finishedGames, std::int32_t finishedWithMask = 0) {
        GameData save = bank->LoadForCurrentProfile();
        save.Levels.at(0).NbFinishedGame = finishedGames;
        save.Levels.at(0).NbFinishedGameWithMask = finishedWithMask;
        bank->SaveForCurrentProfile(save);
    }

    ResourcesBank* bank = nullptr;
    GameDataManager* data = nullptr;
    test::ScriptedGame* game = nullptr;
};

// A mouth of five zones whose teeth each carry a copy of one EnemiesFeedback template, and the
// five objectives, driven frame by frame. Zone 0 has three teeth, the others one.
class MouthTest : public GameTest {
protected:
    static constexpr float dt = 0.1f;
    static constexpr std::array<int, 5> TeethPerZone{3, 1, 1, 1, 1};

    // The game's start: the template's copies go on the teeth, then the objectives attach them.
    void BuildMouth(std::vector<TovixEnemy::Template> enemies = AllEnemies()) {
        auto& holder = engine.CreateObject("EnemiesTemplate");
        holder.SetActive(false);
        auto& feedbackTemplate = holder.AddComponent<EnemiesFeedback>();
        feedbackTemplate.EnemiesPrefab = std::move(enemies);
        auto effect = [](const std::string& name) {
            return [name](engine::SceneObject& parent) -> engine::SceneObject& {
                return parent.CreateChild(name);
            };
        };
        feedbackTemplate.RootMaskTopLeft = effect("EffectTopLeft");
        feedbackTemplate.RootMaskTopRight = effect("EffectTopRight");
        feedbackTemplate.RootMaskLeft = effect("EffectLeft");
        feedbackTemplate.RootMaskRight = effect("EffectRight");

        std::array<TeethList, 5> teeth;
        for (int z = 0; z < 5; ++z) {
            for (int t = 0; t < TeethPerZone[static_cast<std::size_t>(z)]; ++t) {
                auto& object = engine.CreateObject("Tooth" + std::to_string(z) + "_" + std::to_string(t));
                auto& tooth = object.AddComponent<Tooth>();
                tooth.position = static_cast<ToothbrushPosition>(z);
                if (withRealTransforms) {
                    tooth.RealTransform = object.CreateChild("Real").Handle();
                }
                auto& feedback = TovixCore::ComponentTools::CopyComponentToObject(feedbackTemplate, object);
                teeth[static_cast<std::size_t>(z)].push_back(tooth.WeakFromThis<Tooth>());
                feedbacks[static_cast<std::size_t>(z)].push_back(&feedback);
            }
        }
        for (int z = 0; z < 5; ++z) {
            objectives.push_back(std::make_unique<BrushObjective>(static_cast<ToothbrushPosition>(z),
                                                                  teeth[static_cast<std::size_t>(z)]));
        }
        auto& loop = engine.CreateObject("Loop").AddComponent<objective_test::GameLoop>();
        loop.step = [this](engine::Engine& e) {
            for (auto& objective : objectives) {
                objective->UpdateObjectif(e);
            }
        };
    }

    void Frame() { engine.Tick(dt); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
        }
    }
    void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / dt))); }
    void Brush(int z) {
        FaceDetectionManager::OnToothbrushPosition.Raise(static_cast<ToothbrushPosition>(z));
        Frame();
    }
    void SetObjective(int z) {
        for (auto& objective : objectives) {
            objective->SetNewObjective(static_cast<ToothbrushPosition>(z));
        }
        Frame();
    }

    // The enemies standing on the teeth of a zone (leaving ones included).
    std::vector<TovixEnemy*> EnemiesOn(int z) const {
        std::vector<TovixEnemy*> found;
        for (const auto& handle : *objectives.at(static_cast<std::size_t>(z))->Teeth()) {
            for (auto* enemy : handle.lock()->Object().GetComponentsInChildren<TovixEnemy>()) {
                found.push_back(enemy);
            }
        }
        return found;
    }
    // The one enemy of a zone; fails the test otherwise.
    TovixEnemy& EnemyOn(int z) const {
        auto found = EnemiesOn(z);
        EXPECT_EQ(found.size(), 1u) << "zone " << z;
        if (found.empty()) {
            throw std::runtime_error("no enemy on the zone");
        }
        return *found.front();
    }
    // The zone's feedback that placed its enemy.
    EnemiesFeedback* Owner(int z) const {
        for (auto* feedback : feedbacks.at(static_cast<std::size_t>(z))) {
            if (feedback->EnemyInstance() != nullptr) {
                return feedback;
            }
        }
        return nullptr;
    }
    // The end of the death animation, as the animation's event sends it.
    static void EndDeathAnimation(TovixEnemy& enemy) {
        enemy.Object().FindChild("Animated")->SendMessage("OnDeathEnd", "");
    }

    bool withRealTransforms = true;
    std::array<std::vector<EnemiesFeedback*>, 5> feedbacks;
    std::vector<std::unique_ptr<BrushObjective>> objectives;
};

} // namespace Havlora::EnemyFixture
