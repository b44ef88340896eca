/*
 * Assembles the tutorial from prefabs, which here are functions that create a child under the
 * given parent and return it. AddTutorial stores the four step prefabs in a TovixTutorial, so a
 * step's objects come into being when its prefab is called. The monster and boss steps carry
 * further prefabs in their fields, and those hints and effects are made later in the same way.
 * Layers pass from parent to child at creation, so a parent needs its layer before its texts are
 * made.
 */
#include "game/content/TutorialContent.h"

#include "engine/Engine.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/content/ContentParts.h"
#include "game/loop/TovixGame.h"
#include "game/render/LayerController.h"
#include "game/tutorials/BubblesTutorial.h"
#include "game/tutorials/MonsterBossTutorial.h"
#include "game/tutorials/MonsterTutorial.h"
#include "game/tutorials/StartBrushingTutorial.h"
#include "game/tutorials/TovixTutorial.h"

namespace Havlora {

namespace {

using P = ContentParts;

// Shared by the hint arrows and by the glow and sparkles of the mask effects, so a change here
// recolours all of them.
const engine::Color kHintColor{1, 0.9f, 0.3f, 1};

// The bubbles step's timeline: it ends the step once the child had the time to try the foam.
class BubblesStepTimeline : public engine::Component {
public:
    // Read when the routine reaches its wait; a value set after that no longer moves the end of
    // the step.
    float Length = TutorialContent::BubblesStepLength;

protected:
    void Start() override { StartRoutine(EndLater()); }

private:
    // Looks for the step after the wait and on its own object, so it must sit beside a
    // BubblesTutorial, as BubblesStep arranges. If there is none by then, the routine ends without
    // effect.
    engine::Routine EndLater() {
        co_await engine::WaitForSeconds(Length);
        if (auto* step = Object().GetComponent<BubblesTutorial>()) {
            step->EndTutorial();
        }
    }
};

// The step's root, drawn over the game, with its layer controller.
engine::SceneObject& StepRoot(engine::SceneObject& parent, const std::string& name) {
    // The layer is set here, before callers add children, because TextChild copies it from the
    // parent.
    auto& root = parent.CreateChild(name);
    P::SetLayer(root, "UI");
    root.AddComponent<LayerController>();
    return root;
}

// Copies the parent's layer once, at creation. A parent that changes layer afterwards leaves its
// text on the old one.
engine::SceneObject& TextChild(engine::SceneObject& parent, const std::string& name,
                               const std::string& text) {
    auto& child = parent.CreateChild(name);
    child.SetLayer(parent.Layer());
    child.AddComponent<engine::Text>(text);
    return child;
}

// The name is captured by value because the returned prefab outlives this call. It also selects
// the sprite: "MonsterHint" draws "Tutorial_MonsterHint", so renaming a hint means renaming its
// sprite.
engine::Prefab Hint(const std::string& name) {
    return [name](engine::SceneObject& parent) -> engine::SceneObject& {
        auto& root = parent.CreateChild(name);
        P::SetLayer(root, "Monsters");
        P::SpriteChild(root, "Arrow", "Tutorial_" + name, kHintColor);
        return root;
    };
}

} // namespace

// The prefab captures nothing and uses constant text, so it can be copied freely, and each call
// makes a separate step.
engine::Prefab TutorialContent::StartBrushingStep() {
    return [](engine::SceneObject& parent) -> engine::SceneObject& {
        auto& root = StepRoot(parent, "StartBrushingTutorial");
        root.AddComponent<StartBrushingTutorial>();
        TextChild(root, "Instructions", StartBrushingText);
        return root;
    };
}

engine::Prefab TutorialContent::BubblesStep() {
    return [](engine::SceneObject& parent) -> engine::SceneObject& {
        auto& root = StepRoot(parent, "BubblesTutorial");
        root.AddComponent<BubblesTutorial>();
        // Must be on the same object as BubblesTutorial, since the timeline searches there for the
        // step to end.
        root.AddComponent<BubblesStepTimeline>();
        TextChild(root, "Instructions", BubblesText);
        return root;
    };
}

engine::Prefab TutorialContent::MonsterStep() {
    return [](engine::SceneObject& parent) -> engine::SceneObject& {
        auto& root = StepRoot(parent, "MonsterTutorial");
        // MonsterHint() returns a prefab, so this stores a recipe and puts no hint in the scene
        // yet.
        root.AddComponent<MonsterTutorial>().Feedback = MonsterHint();
        TextChild(root, "Instructions", MonsterText);
        return root;
    };
}

engine::Prefab TutorialContent::BossStep() {
    return [](engine::SceneObject& parent) -> engine::SceneObject& {
        auto& root = StepRoot(parent, "MonsterBossTutorial");
        // The explanations are made before the step so that it finds them when it starts.
        auto& panel = root.CreateChild("Explanations");
        // Set before the two texts are made, as they take their layer from the panel and not from
        // the root.
        panel.SetLayer(root.Layer());
        auto& first = TextChild(panel, "Explication1", BossExplanation1);
        auto& second = TextChild(panel, "Explication2", BossExplanation2);
        auto& step = root.AddComponent<MonsterBossTutorial>();
        step.Feedback = BossHint();
        // The step receives handles to the text objects, which have to be locked before use, and
        // not references that could dangle.
        step.Explication1 = first.Handle();
        step.Explication2 = second.Handle();
        // The false variant is the plain effect and the true one is for a top tooth; swapping them
        // would put the wrong sprite on the boss's tooth.
        step.MaskEffect = MaskEffect(false);
        step.MaskEffectTop = MaskEffect(true);
        return root;
    };
}

engine::Prefab TutorialContent::MonsterHint() {
    return Hint("MonsterHint");
}

engine::Prefab TutorialContent::BossHint() {
    return Hint("BossHint");
}

// One name serves as both object name and glow sprite: true gives "TutorialMaskEffectTop", false
// gives "TutorialMaskEffect". Both variants share the same sparkles.
engine::Prefab TutorialContent::MaskEffect(bool topTooth) {
    const std::string name = topTooth ? "TutorialMaskEffectTop" : "TutorialMaskEffect";
    return [name](engine::SceneObject& parent) -> engine::SceneObject& {
        auto& root = parent.CreateChild(name);
        P::SetLayer(root, "TovixFX");
        P::SpriteChild(root, "Glow", name, kHintColor);
        P::ParticleChild(root, "Sparkles", {0.8f, 1.5f, 0.3f, 8, 10, kHintColor});
        return root;
    };
}

// Keeps the object inactive while its fields are filled, then activates it. Since the tutorial may
// remove itself at the end of the frame, the returned reference should not be kept beyond it
// without a check.
TovixTutorial& TutorialContent::AddTutorial(engine::Engine& engine, TovixHavlora::TovixGame& game) {
    auto& object = engine.CreateObject("Tutorial");
    object.SetTag(TovixTutorial::TutorialTag);
    // Wired before it wakes: waking decides whether this game has steps at all.
    object.SetActive(false);
    auto& tutorial = object.AddComponent<TovixTutorial>();
    // A weak link: the tutorial refers to the game without owning it.
    tutorial.Game = game.WeakFromThis<TovixHavlora::TovixGame>();
    tutorial.StartBrushingTutorial = StartBrushingStep();
    tutorial.BubblesTutorial = BubblesStep();
    tutorial.MonsterTutorial = MonsterStep();
    tutorial.MonsterBossTutorial = BossStep();
    // Must stay the last step. A field assigned after this would be missing when the tutorial
    // wakes.
    object.SetActive(true);
    return tutorial;
}

} // namespace Havlora
