#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../objectives/ObjectiveHarness.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/teeth/Tooth.h"

namespace tooth_test {

using objective_test::BrushObjective;
using objective_test::Game;
using objective_test::Zone;

// The harness game plus zones of our own teeth: each added objective attaches and initializes
// the tooth feedbacks already on its teeth, as the game does, and the harness loop drives it.
class ToothZones : public Game {
public:
    // Exact in binary, so summed frame times hit thresholds exactly.
    static constexpr float step = 0.25f;

    // A new tooth object of that zone, under `parent` when given.
    engine::SceneObject& NewTooth(int zone, const std::string& name, engine::SceneObject* parent = nullptr) {
        engine::SceneObject& object =
            parent != nullptr ? parent->CreateChild(name) : engine.CreateObject(name);
        object.AddComponent<Havlora::Tooth>().position = Zone(zone);
        return object;
    }

    BrushObjective& AddObjective(int zone, const std::vector<engine::SceneObject*>& teethObjects) {
        Havlora::TeethList list;
        for (engine::SceneObject* object : teethObjects) {
            list.push_back(object->GetComponent<Havlora::Tooth>()->WeakFromThis<Havlora::Tooth>());
        }
        objectives.push_back(std::make_unique<BrushObjective>(Zone(zone), list));
        return *objectives.back();
    }

    // Objective and brush changes without running a frame.
    void Objective(int zone) {
        for (auto& objective : objectives) {
            objective->SetNewObjective(Zone(zone));
        }
    }
    void BrushAt(int zone) { Havlora::FaceDetectionManager::OnToothbrushPosition.Raise(Zone(zone)); }

    void Run(float seconds) {
        for (float t = 0; t < seconds; t += step) {
            engine.Tick(step);
        }
    }
};

} // namespace tooth_test
