/*
 * Builds the scene the combo tests share: a live game data manager, a badge with four step
 * sprites, a spawner, and the controller that links them. StepUp drives the manager until the
 * combo index moves, the controller answers by calling the label factory, and Shown and Step let a
 * test compare the badge's picture with the expected sprite. The label factory reads the fixture's
 * fields when it is called, so a test can change them up to the step-up.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/math/VectorMath.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextMesh.h"
#include "game/combo/ComboAnimationController.h"
#include "game/combo/ComboAnimationEvent.h"
#include "game/combo/ComboCounter.h"
#include "game/session/GameDataManager.h"
#include "support/ConsoleLog.h"

namespace combo_test {

using engine::Vector3;
using Havlora::ComboAnimationController;
using Havlora::ComboCounter;
using Havlora::GameDataManager;

constexpr float dt = 0.1f;
// The label's pop lasts three frames; its state is left on the fourth.
constexpr float popLength = 0.3f;
// Waiting framesToCollect + 6 frames therefore covers a whole label: 3 frames of pop, 5 of flight,
// 1 to land and 1 spare.
constexpr int framesToCollect = 4;

inline std::shared_ptr<const engine::AnimatorController> LabelController() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->states.push_back({"Pop", engine::AnimationClip{"Pop", popLength}, 1, {[] {
                                      return std::make_unique<Havlora::ComboAnimationEvent>();
                                  }}});
    controller->states.push_back({"Shown"});
    // No condition is listed, so the pop is left by itself once its clip has played through;
    // leaving it runs the event that starts the collection.
    controller->transitions.push_back({"Pop", "Shown", {}, 1.0f});
    return controller;
}

inline std::shared_ptr<const engine::AnimatorController> BadgeController() {
    auto controller = std::make_shared<engine::AnimatorController>();
    // No transition consumes this trigger, so once set it stays readable through GetBool until a
    // test resets it.
    controller->parameters.push_back({"Active", engine::AnimatorParameterType::Trigger});
    controller->states.push_back({"Idle"});
    return controller;
}

// A combo badge, a spawner and the controller over a live GameDataManager.
class ComboTest : public ::testing::Test {
protected:
    ComboTest() {
        data =
            &engine.CreateObject("GameDataManager").AddComponent<GameDataManager>(Havlora::TovixGameConfig{});
        auto& badgeObject = engine.CreateObject("ComboBadge");
        badgeObject.position = {50, 0, 0};
        image = &badgeObject.AddComponent<engine::Image>();
        badgeAnimator = &badgeObject.AddComponent<engine::Animator>(BadgeController());
        badge = &badgeObject.AddComponent<ComboCounter>();
        for (int i = 0; i < 4; ++i) {
            steps.push_back(std::make_shared<engine::Sprite>("step" + std::to_string(i)));
        }
        // The badge gets the very sprites kept in steps, which lets tests compare pictures by
        // address.
        badge->Steps_ = {steps.begin(), steps.end()};

        spawner = &engine.CreateObject("Spawner");
        spawner->position = {0, 100, 0};
        controller = &engine.CreateObject("ComboDisplay").AddComponent<ComboAnimationController>();
        controller->ComboCounterDisplay = badge->WeakFromThis<ComboCounter>();
        controller->Spawner = spawner->Handle();
        controller->ComboAnimation = [this](engine::SceneObject& parent) -> engine::SceneObject& {
            auto& root = parent.CreateChild("ComboLabel");
            root.SetLocalPosition(labelOffset);
            if (labelAnimated) {
                root.AddComponent<engine::Animator>(LabelController());
            }
            if (labelHasText) {
                root.CreateChild("Text").AddComponent<engine::TextMesh>();
            }
            return root;
        };
    }

    // The kills in a row that step the combo up to the next index.
    void StepUp() {
        const int index = data->ComboIndex;
        // The number of kills is not fixed here, so a change of the kills needed per step does not
        // break the tests. The index must still be able to rise, or the loop would not end.
        while (data->ComboIndex == index) {
            data->UpdateCombo();
        }
    }

    static std::string LabelText(const engine::SceneObject* label) {
        const auto* mesh = label != nullptr ? label->GetComponentInChildren<engine::TextMesh>() : nullptr;
        return mesh != nullptr ? mesh->text : "<none>";
    }

    const engine::Sprite* Shown() const { return image->sprite.get(); }
    const engine::Sprite* Step(int index) const { return steps.at(static_cast<std::size_t>(index)).get(); }

    // Declared first, so destroyed last: the log refers to it, and the raw pointers below point at
    // objects of its scene.
    engine::Engine engine;
    test_support::ConsoleLog log{engine};
    GameDataManager* data = nullptr;
    engine::Image* image = nullptr;
    engine::Animator* badgeAnimator = nullptr;
    ComboCounter* badge = nullptr;
    std::vector<std::shared_ptr<engine::Sprite>> steps;
    engine::SceneObject* spawner = nullptr;
    ComboAnimationController* controller = nullptr;
    Vector3 labelOffset{};
    bool labelAnimated = true;
    bool labelHasText = true;
};

} // namespace combo_test
