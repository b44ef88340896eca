#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "TutorialFixture.h"
#include "core/utils/ComponentTools.h"
#include "game/enemies/EnemiesFeedback.h"
#include "game/enemies/EnemyFixture.h"
#include "game/render/LayerController.h"
#include "game/teeth/ToothFoamBubbles.h"

namespace Havlora::EnemyStepFixture {

using Foam = ToothFoamBubbles::FoamBubblesState;

inline engine::Prefab Named(std::string name) {
    return [name](engine::SceneObject& parent) -> engine::SceneObject& { return parent.CreateChild(name); };
}

// One tooth per zone carrying a spawner copied from one template and foam, the five objectives
// the game would make, and the game's pause as the tutorials find it: objectives held.
class StepTest : public EnemyFixture::GameTest {
protected:
    // Exact in binary, so timed waits end on known frames.
    static constexpr float dt = 0.125f;

    void SetUp() override {
        StartGame();
        SetSave(0);
        pristine = bank->LoadForCurrentProfile();
    }

    // Enemies for the teeth; the front teeth draw MonsterType3 ones.
    void BuildMouth(std::vector<TovixEnemy::Template> enemies = EnemyFixture::AllEnemies()) {
        auto& holder = engine.CreateObject("EnemiesTemplate");
        mouthObjects.push_back(holder.Handle());
        holder.SetActive(false);
        auto& spawnerTemplate = holder.AddComponent<EnemiesFeedback>();
        spawnerTemplate.EnemiesPrefab = std::move(enemies);
        std::array<TeethList, 5> teeth;
        for (int z = 0; z < 5; ++z) {
            auto& object = engine.CreateObject("Tooth" + std::to_string(z));
            mouthObjects.push_back(object.Handle());
            auto& tooth = object.AddComponent<Tooth>();
            tooth.position = static_cast<ToothbrushPosition>(z);
            tooth.RealTransform = object.CreateChild("Real").Handle();
            spawners[static_cast<std::size_t>(z)] =
                &TovixCore::ComponentTools::CopyComponentToObject(spawnerTemplate, object);
            auto& foam = object.AddComponent<ToothFoamBubbles>();
            foam.bubblesTemplate = Named("Bubbles");
            foam.centerBubblesTemplate = foam.bubblesTemplate;
            foams[static_cast<std::size_t>(z)] = &foam;
            teeth[static_cast<std::size_t>(z)].push_back(tooth.WeakFromThis<Tooth>());
        }
        for (int z = 0; z < 5; ++z) {
            objectives.push_back(std::make_unique<BrushObjective>(static_cast<ToothbrushPosition>(z),
                                                                  teeth[static_cast<std::size_t>(z)]));
        }
        auto& loop = engine.CreateObject("Loop").AddComponent<objective_test::GameLoop>();
        mouthObjects.push_back(loop.Object().Handle());
        loop.step = [this](engine::Engine& e) {
            for (auto& objective : objectives) {
                objective->Pause(paused);
                if (!paused) {
                    objective->UpdateObjectif(e);
                }
            }
        };
    }

    // Back to no mouth, the game running and the save as it was at the start.
    void TearDownMouth() {
        for (const auto& handle : mouthObjects) {
            if (auto object = handle.lock()) {
                engine.Destroy(*object);
            }
        }
        mouthObjects.clear();
        paused = false;
        Frame();
        objectives.clear();
        bank->SaveForCurrentProfile(pristine);
    }

    // The zone becomes the objective (its enemy comes), then the game pauses for the step.
    void ObjectiveThenPause(int z) {
        for (auto& objective : objectives) {
            objective->SetNewObjective(static_cast<ToothbrushPosition>(z));
        }
        Frame();
        paused = true;
        Frame();
    }

    // A step object as the controller makes it from its template; it starts with the next frame.
    template <class Step>
    Step& MakeStep(const std::string& name) {
        auto& object = engine.CreateObject(name);
        object.AddComponent<LayerController>();
        auto& step = object.AddComponent<Step>();
        step.Feedback = Named("Hint");
        doneCount = 0;
        done = step.OnTutorialDone().Connect([this] { ++doneCount; });
        return step;
    }

    void Frame() { engine.Tick(dt); }
    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / dt)); ++i) {
            Frame();
        }
    }
    void BrushAt(int z) {
        FaceDetectionManager::OnToothbrushPosition.Raise(static_cast<ToothbrushPosition>(z));
    }

    // Per zone: '.' no foam state, 'A' attacked, 'C' cleaning.
    std::string Look() const {
        std::string look;
        for (const ToothFoamBubbles* foam : foams) {
            look += foam->FoamState() == Foam::Cleaning   ? 'C'
                    : foam->FoamState() == Foam::Attacked ? 'A'
                                                          : '.';
        }
        return look;
    }

    TovixEnemy* EnemyOn(int z) const {
        return spawners[static_cast<std::size_t>(z)]->Object().GetComponentInChildren<TovixEnemy>();
    }

    tutorial_test::LayeredScene scene{engine};
    std::array<EnemiesFeedback*, 5> spawners{};
    std::array<ToothFoamBubbles*, 5> foams{};
    std::vector<std::unique_ptr<BrushObjective>> objectives;
    std::vector<engine::ObjectHandle> mouthObjects;
    GameData pristine;
    bool paused = false;
    engine::Subscription done;
    int doneCount = 0;
};

} // namespace Havlora::EnemyStepFixture
