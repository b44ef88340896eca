/*
 * Checks that TutorialBrush::Hit climbs from the brush to its tooth, then searches down for an
 * active monster and sets that monster's "hit" animator flag. The call comes either from an
 * animation event, which names the method, or directly from a test. When the tooth or an active
 * monster is missing, Hit does nothing and logs nothing.
 */
#include "game/tutorials/TutorialBrush.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "game/enemies/TovixEnemy.h"
#include "game/teeth/Tooth.h"
#include "support/ConsoleLog.h"

namespace {

using Havlora::Tooth;
using Havlora::TovixEnemy;
using Havlora::TutorialBrush;

constexpr float frame = 0.1f;

std::shared_ptr<const engine::AnimatorController> MonsterAnimation() {
    auto controller = std::make_shared<engine::AnimatorController>();
    // Both are declared as Bool so that the flags can be set and read by name; WasHit relies on
    // "hit".
    for (const char* name : {"spawn", "hit"}) {
        controller->parameters.push_back({name, engine::AnimatorParameterType::Bool});
    }
    controller->states.push_back({"Idle"});
    return controller;
}

// A brushing animation that calls "Hit" a little after it starts.
std::shared_ptr<const engine::AnimatorController> BrushAnimation() {
    auto controller = std::make_shared<engine::AnimatorController>();
    // At 0.1 s a frame, the event at 0.15 s lies between the first tick, which ends at 0.1, and
    // the second, which ends at 0.2.
    controller->states.push_back(
        {"Brush", engine::AnimationClip{"Brush", 1.0f, false, {{0.15f, "Hit", ""}}}});
    return controller;
}

// A tooth holding a brush two levels down and, after it, two monsters.
class TutorialBrushTest : public ::testing::Test {
protected:
    TutorialBrushTest() {
        tooth = &engine.CreateObject("Tooth");
        tooth->AddComponent<Tooth>();
        auto& brushObject = tooth->CreateChild("Arm").CreateChild("Brush");
        brush = &brushObject.AddComponent<TutorialBrush>();
        // The first monster sits one level deeper than the second but earlier in the tree. Hitting
        // it shows a search that goes through a whole branch before the next child; a search level
        // by level would find the second one.
        first = &Monster(tooth->CreateChild("Slot"));
        second = &Monster(*tooth);
    }

    TovixEnemy& Monster(engine::SceneObject& parent) {
        auto& object = parent.CreateChild("Monster");
        auto& enemy = object.AddComponent<TovixEnemy>();
        enemy.MonsterAnimations =
            object.AddComponent<engine::Animator>(MonsterAnimation()).WeakFromThis<engine::Animator>();
        return enemy;
    }
    static bool WasHit(const TovixEnemy& enemy) { return enemy.MonsterAnimations.lock()->GetBool("hit"); }

    engine::Engine engine;
    test_support::ConsoleLog log{engine};
    engine::SceneObject* tooth = nullptr;
    TutorialBrush* brush = nullptr;
    TovixEnemy* first = nullptr;
    TovixEnemy* second = nullptr;
};

TEST_F(TutorialBrushTest, TheAnimationEventHitsTheFirstMonsterUnderTheTooth) {
    // The animator goes on the brush's own object, where the event finds the Hit method.
    brush->Object().AddComponent<engine::Animator>(BrushAnimation());
    engine.Tick(frame);
    EXPECT_FALSE(WasHit(*first));
    engine.Tick(frame);
    EXPECT_TRUE(WasHit(*first));
    EXPECT_FALSE(WasHit(*second));
}

TEST_F(TutorialBrushTest, WithoutToothOrMonsterNothingHappens) {
    auto& loose = engine.CreateObject("Loose").AddComponent<TutorialBrush>();
    loose.Hit();
    first->Object().SetActive(false); // hidden monsters are not looked at
    second->Object().SetActive(false);
    brush->Hit();
    // The monsters are hidden, not destroyed, so their animators can still be locked and read.
    EXPECT_FALSE(WasHit(*first));
    EXPECT_FALSE(WasHit(*second));
    EXPECT_TRUE(log.Errors().empty());
}

} // namespace
