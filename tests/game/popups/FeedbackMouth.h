#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bridge/tracking/FaceDetectionManager.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "game/objectives/BrushObjective.h"
#include "game/objectives/ObjectiveHarness.h"
#include "game/session/GameDataManager.h"
#include "game/teeth/Tooth.h"
#include "support/ConsoleLog.h"

namespace feedback_test {

using Havlora::BrushObjective;
using Havlora::ToothbrushPosition;

constexpr ToothbrushPosition Zone(int z) {
    return static_cast<ToothbrushPosition>(z);
}

// Runs the objectives' step each frame, as the game's main loop does.
using ObjectiveLoop = objective_test::GameLoop;

// An animator controller: "Idle", then on each trigger a state playing a clip of that length
// that leaves by exit time to "Done". `behaviour` sits on each of those states.
inline std::shared_ptr<engine::AnimatorController>
TriggeredStates(const std::vector<std::pair<std::string, float>>& triggers,
                engine::StateBehaviourFactory behaviour = {},
                std::vector<engine::AnimationEvent> events = {}) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->states.push_back({"Idle", engine::AnimationClip{"Idle", 10, true, {}}, 1, {}});
    controller->states.push_back({"Done", engine::AnimationClip{"Done", 10, true, {}}, 1, {}});
    for (const auto& [trigger, length] : triggers) {
        engine::AnimatorState state{trigger, engine::AnimationClip{trigger, length, false, events}, 1, {}};
        if (behaviour) {
            state.behaviours.push_back(behaviour);
        }
        controller->states.push_back(std::move(state));
        controller->parameters.push_back({trigger, engine::AnimatorParameterType::Trigger});
        controller->transitions.push_back(
            {"Idle", trigger, {{engine::AnimatorConditionMode::If, trigger}}, {}});
        controller->transitions.push_back({trigger, "Done", {}, 1.0f});
    }
    controller->defaultState = "Idle";
    return controller;
}

// Five zones of `teethPerZone` teeth, each tooth with a "Real" child as its RealTransform, the
// game's data (zone period 10 s) and the five objectives, driven in frames of 0.25 s (exact in
// binary, so thresholds fall on known frames). `dress` adds components to each tooth before its
// objective attaches the tooth feedbacks.
class Mouth {
public:
    static constexpr float dt = 0.25f;

    explicit Mouth(const std::function<void(engine::SceneObject&)>& dress = {}, int teethPerZone = 2) {
        data = &engine.CreateObject("GameDataManager")
                    .AddComponent<Havlora::GameDataManager>(Havlora::TovixGameConfig{10, 120, 0});
        for (int z = 0; z < 5; ++z) {
            for (int t = 0; t < teethPerZone; ++t) {
                auto& object = engine.CreateObject("Tooth" + std::to_string(z) + "_" + std::to_string(t));
                object.position = {static_cast<float>(z), static_cast<float>(t), 0};
                auto& real = object.CreateChild("Real");
                real.position = object.position;
                auto& tooth = object.AddComponent<Havlora::Tooth>();
                tooth.position = Zone(z);
                tooth.RealTransform = real.Handle();
                if (dress) {
                    dress(object);
                }
                teeth[static_cast<std::size_t>(z)].push_back(tooth.WeakFromThis<Havlora::Tooth>());
                toothObjects[static_cast<std::size_t>(z)].push_back(&object);
            }
        }
        for (int z = 0; z < 5; ++z) {
            objectives.push_back(
                std::make_unique<BrushObjective>(Zone(z), teeth[static_cast<std::size_t>(z)]));
        }
        engine.CreateObject("TovixGame").AddComponent<ObjectiveLoop>().step = [this](engine::Engine& e) {
            for (auto& objective : objectives) {
                objective->UpdateObjectif(e);
            }
        };
    }

    BrushObjective& Objective(int z) { return *objectives.at(static_cast<std::size_t>(z)); }
    engine::SceneObject& ToothObject(int z, int t) {
        return *toothObjects.at(static_cast<std::size_t>(z)).at(static_cast<std::size_t>(t));
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Tick(dt);
        }
    }
    void Seconds(float s) { Frames(static_cast<int>(s / dt)); }
    // The camera's brush position (5: lost), then one frame.
    void Brush(int z) {
        Havlora::FaceDetectionManager::OnToothbrushPosition.Raise(Zone(z));
        Frames(1);
    }
    void SetObjective(int z) {
        for (auto& objective : objectives) {
            objective->SetNewObjective(Zone(z));
        }
        Frames(1);
    }

    engine::Engine engine;
    test_support::ConsoleLog log{engine};
    Havlora::GameDataManager* data = nullptr;
    std::array<Havlora::TeethList, 5> teeth;
    std::array<std::vector<engine::SceneObject*>, 5> toothObjects;
    std::vector<std::unique_ptr<BrushObjective>> objectives;
};

} // namespace feedback_test
