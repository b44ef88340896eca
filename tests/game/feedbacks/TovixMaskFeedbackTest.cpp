/*
 * Checks how a mask unlocked in the game data ends up on the tagged face object, counting fixed
 * 0.1 s frames between the unlock and each visible result. The fixture tags the face first, then
 * copies the feedback from an inactive template onto a scene object. From there the tests only
 * unlock masks, pause or tick, and read the outcome from the children of both objects.
 */
#include "game/feedbacks/TovixMaskFeedback.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/utils/ComponentTools.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "game/enemies/EnemyFixture.h"

namespace Havlora {
namespace {

class TovixMaskFeedbackTest : public EnemyFixture::GameTest {
protected:
    static constexpr float dt = 0.1f;

    void SetUp() override {
        StartGame();
        // Tagged before any feedback is made, because the first test expects MaskParent() to be
        // this object right after the copy, with no frame in between.
        layer.SetTag("MaskLayer");
    }

    // The scene copy the game makes of the world's template.
    TovixMaskFeedback& Make(engine::SceneObject& object) {
        auto& holder = engine.CreateObject("Template");
        // Switched off before the component is added, so that only the copy plays a part in the
        // scene.
        holder.SetActive(false);
        auto& source = holder.AddComponent<TovixMaskFeedback>();
        source.Effect = [](engine::SceneObject& parent) -> engine::SceneObject& {
            return parent.CreateChild("Transition");
        };
        return TovixCore::ComponentTools::CopyComponentToObject(source, object);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Tick(dt);
        }
    }
    // The mask shown on the face, by id; null when none.
    ARMasks* Shown(const std::string& id) const {
        // Relies on the mask's object being named by its id; a child of that name without an
        // ARMasks also gives null.
        engine::SceneObject* object = layer.FindChild(id);
        return object != nullptr ? object->GetComponent<ARMasks>() : nullptr;
    }

    engine::SceneObject& layer = engine.CreateObject("Face");
};

TEST_F(TovixMaskFeedbackTest, AWonMaskReplacesTheShownOneAfterATransition) {
    engine::SceneObject& object = engine.CreateObject("MaskFeedback");
    auto& feedback = Make(object);
    EXPECT_EQ(feedback.MaskParent(), &layer);

    data->UnlockMaskObject(data->getMaskByID("a1"));
    Frames(1);
    ASSERT_NE(object.FindChild("Transition"), nullptr);
    // The first frame starts the transition and the mask comes ten frames (1 s) later: after 10
    // frames in all it is still absent, on the 11th it is there.
    Frames(9);
    EXPECT_EQ(Shown("a1"), nullptr);
    Frames(1);
    ARMasks* first = Shown("a1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(feedback.Mask(), first);
    EXPECT_TRUE(first->Visibility());
    // The effect outlasts the mask's arrival: 11 + 39 = 50 frames in it still exists, and the 51st
    // removes it, 5 s after it appeared.
    Frames(39);
    EXPECT_NE(object.FindChild("Transition"), nullptr);
    Frames(1);
    EXPECT_EQ(object.FindChild("Transition"), nullptr);

    data->UnlockMaskObject(data->getMaskByID("a2"));
    // The old mask goes as soon as the next transition starts, so for ten frames the face is bare
    // and Mask() is null.
    Frames(1);
    EXPECT_EQ(Shown("a1"), nullptr);
    EXPECT_EQ(feedback.Mask(), nullptr);
    Frames(10);
    ASSERT_NE(Shown("a2"), nullptr);
    EXPECT_TRUE(Shown("a2")->Visibility());
    Frames(20); // reported once: nothing more comes
    EXPECT_EQ(layer.Children().size(), 1u);
}

TEST_F(TovixMaskFeedbackTest, PausingHoldsTheUnlockAndHidesTheShownMask) {
    engine::SceneObject& object = engine.CreateObject("MaskFeedback");
    auto& feedback = Make(object);
    feedback.Pause(true);
    data->UnlockMaskObject(data->getMaskByID("a1"));
    Frames(30);
    EXPECT_EQ(object.FindChild("Transition"), nullptr);
    EXPECT_EQ(Shown("a1"), nullptr);

    feedback.Pause(false);
    // The held unlock is not lost: it takes the same 1 + 10 frames as an unpaused one, counted
    // from the resume.
    Frames(11);
    ARMasks* shown = Shown("a1");
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->Visibility());
    feedback.Pause(true);
    EXPECT_FALSE(shown->Visibility());
    feedback.Pause(false);
    EXPECT_TRUE(shown->Visibility());
}

TEST_F(TovixMaskFeedbackTest, AnAnimatedFeedbackPlaysItsTransitionInsteadOfTheEffect) {
    engine::SceneObject& object = engine.CreateObject("MaskFeedback");
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->parameters.push_back({"Transition", engine::AnimatorParameterType::Trigger});
    // A lone state with no transitions leaves nothing to consume the trigger, so it can still be
    // read as set after the frame.
    controller->states.push_back({"Idle"});
    auto& animator = object.AddComponent<engine::Animator>(controller);
    Make(object);
    data->UnlockMaskObject(data->getMaskByID("a3"));
    Frames(1);
    EXPECT_TRUE(animator.GetBool("Transition"));
    EXPECT_EQ(object.FindChild("Transition"), nullptr);
    Frames(10);
    EXPECT_NE(Shown("a3"), nullptr);
}

} // namespace
} // namespace Havlora
