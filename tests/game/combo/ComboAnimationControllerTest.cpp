/*
 * Tests the road of a combo label from step-up to badge, frame by frame at a fixed step. A step-up
 * makes the controller build a label under the spawner; when its pop state is left, the label is
 * frozen and moved to the badge, which then shows the current step and gets its trigger set. The
 * cases also cover labels that overlap, a combo that breaks during the flight, and a missing
 * controller, animator or text.
 */
#include "game/combo/ComboAnimationController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ComboFixture.h"
#include "support/VectorExpect.h"

namespace combo_test {
namespace {

void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected) {
    test_support::ExpectNear(actual, expected, 1e-3f);
}

TEST_F(ComboTest, AStepUpPopsALabelThatFliesIntoTheBadgeInHalfASecond) {
    StepUp();
    engine::SceneObject* label = controller->ComboInstance();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Parent(), spawner);
    EXPECT_EQ(LabelText(label), "Combo x1");
    auto* labelAnimator = label->GetComponent<engine::Animator>();

    // The pop runs where the label was made.
    engine.Run(framesToCollect - 1, dt);
    EXPECT_TRUE(labelAnimator->Enabled());
    ExpectNear(label->position, {0, 100, 0});

    // Leaving the pop freezes the label and flies it to the badge, once per frame.
    struct Row {
        float progress;
        float scale;
    };
    // The flight covers 0.1 / 0.5 = 0.2 of its way per frame, and the size falls evenly from 120
    // to 25: 120 - 95 * 0.2 = 101 after the first frame.
    const Row rows[] = {{0.2f, 101}, {0.4f, 82}, {0.6f, 63}, {0.8f, 44}, {1.0f, 25}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.progress);
        engine.Tick(dt);
        EXPECT_FALSE(labelAnimator->Enabled());
        ExpectNear(label->position, engine::Lerp(Vector3{0, 100, 0}, Vector3{50, 0, 0}, row.progress));
        ExpectNear(label->localScale, {row.scale, row.scale, 1});
        EXPECT_EQ(Shown(), nullptr);
        EXPECT_FALSE(badgeAnimator->GetBool("Active"));
    }

    // On the badge: it bumps, shows the new step and the label goes.
    engine.Tick(dt);
    // Progress reached 1 on the frame before, yet the landing is handled only now, so arrival
    // costs one frame more.
    EXPECT_TRUE(badgeAnimator->GetBool("Active"));
    EXPECT_EQ(Shown(), Step(1));
    EXPECT_EQ(controller->ComboInstance(), nullptr);
    EXPECT_TRUE(spawner->Children().empty());
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(ComboTest, ThreeStepUpsLabelOneTwoAndThree) {
    std::vector<std::string> texts;
    // The label is read while the event is being raised, so the controller must have built it by
    // the time this listener runs.
    auto listen = GameDataManager::OnComboEvent.Connect(
        [&] { texts.push_back(LabelText(controller->ComboInstance())); });
    for (int i = 0; i < 3; ++i) {
        StepUp();
        engine.Run(framesToCollect + 6, dt);
        EXPECT_EQ(Shown(), Step(i + 1));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Combo x1", "Combo x2", "Combo x3"}));
    EXPECT_EQ(data->ComboIndex, 3);
}

TEST_F(ComboTest, ALabelMadeOnTheBadgeLandsAsSoonAsItsPopEnds) {
    labelOffset = {50, -100, 0}; // from the spawner: the badge's place
    StepUp();
    // (0, 100, 0) + (50, -100, 0) is the badge's (50, 0, 0): with no way to go, the fourth frame
    // both ends the pop and lands the label.
    engine.Run(framesToCollect - 1, dt);
    EXPECT_EQ(Shown(), nullptr);
    engine.Tick(dt);
    EXPECT_EQ(Shown(), Step(1));
    EXPECT_TRUE(badgeAnimator->GetBool("Active"));
    EXPECT_EQ(controller->ComboInstance(), nullptr);
}

TEST_F(ComboTest, ABreakShowsTheFirstStepAndALandingShowsTheIndexCurrentThen) {
    struct Row {
        const char* name;
        bool stepUpAfterBreak;
        int landed; // step shown once the flying label lands
    };
    for (const Row& row : {Row{"break only", false, 0}, Row{"break then step-up", true, 1}}) {
        SCOPED_TRACE(row.name);
        StepUp();
        engine.Run(framesToCollect + 6, dt);
        ASSERT_EQ(Shown(), Step(1));
        StepUp();
        engine.Run(framesToCollect + 1, dt); // the second label is in flight
        // The first landing set the trigger and nothing consumes it, so it is cleared to let the
        // checks below see the second landing alone.
        badgeAnimator->ResetTrigger("Active");

        data->BrokenCombo();
        EXPECT_EQ(Shown(), Step(0));
        engine::SceneObject* next = nullptr;
        if (row.stepUpAfterBreak) {
            StepUp();
            next = controller->ComboInstance();
        }
        // Five frames brought the flight to 0.4; these three take it to 1.0, and the Tick after
        // them lands it with the index of that moment.
        engine.Run(3, dt); // the flight goes on
        EXPECT_EQ(Shown(), Step(0));
        EXPECT_FALSE(badgeAnimator->GetBool("Active"));
        engine.Tick(dt);
        EXPECT_EQ(Shown(), Step(row.landed));
        EXPECT_TRUE(badgeAnimator->GetBool("Active"));
        engine.Tick(dt);
        // Only the flying label went; a newer one has just begun its own flight.
        EXPECT_EQ(controller->ComboInstance(), next);
        EXPECT_EQ(spawner->Children().size(), row.stepUpAfterBreak ? 1u : 0u);

        engine.Run(framesToCollect + 6, dt);
        EXPECT_TRUE(spawner->Children().empty());
        data->BrokenCombo();
    }
}

TEST_F(ComboTest, AStepUpWhileALabelPopsReplacesItAndLeavesTheOlderOneWhereItIs) {
    StepUp();
    engine::SceneObject* older = controller->ComboInstance();
    engine.Tick(dt);
    StepUp();
    engine::SceneObject* newer = controller->ComboInstance();
    ASSERT_NE(newer, older);
    EXPECT_EQ(LabelText(newer), "Combo x2");

    // The older pop ends first and sends the newer label flying; the older one stays.
    engine.Run(framesToCollect + 6, dt);
    // The event collects the controller's current label, whichever animator raised it. The
    // controller has let go of the older label, so that one is neither moved nor removed.
    EXPECT_EQ(Shown(), Step(2));
    EXPECT_EQ(controller->ComboInstance(), nullptr);
    ASSERT_EQ(spawner->Children().size(), 1u);
    EXPECT_EQ(spawner->Children().front().get(), older);
    ExpectNear(older->position, {0, 100, 0});
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(ComboTest, CollectingWhenNoLabelIsLeftDoesNothing) {
    controller->CollectCombo(); // before any step-up
    StepUp();
    engine.Run(framesToCollect + 6, dt);
    ASSERT_EQ(Shown(), Step(1));
    badgeAnimator->ResetTrigger("Active");
    // With picture and trigger cleared, a second landing would show in either of them.
    image->sprite = nullptr;

    controller->CollectCombo(); // a late pop after the label has landed
    engine.Run(6, dt);
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_FALSE(badgeAnimator->GetBool("Active"));
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(ComboTest, ADisabledControllerIgnoresTheCombo) {
    controller->SetEnabled(false);
    // StepUp returns only once the manager's index has moved, so the combo does advance here and
    // the controller alone stays silent.
    StepUp();
    data->BrokenCombo();
    EXPECT_EQ(controller->ComboInstance(), nullptr);
    EXPECT_EQ(Shown(), nullptr);

    controller->SetEnabled(true);
    StepUp();
    EXPECT_NE(controller->ComboInstance(), nullptr);
}

TEST_F(ComboTest, APopEndingWithoutAControllerInTheSceneDoesNothing) {
    StepUp();
    engine::SceneObject* label = controller->ComboInstance();
    // The label hangs under the spawner, so it outlives the controller and its pop still ends.
    engine.Destroy(controller->Object());
    engine.Run(framesToCollect + 6, dt);
    EXPECT_TRUE(label->GetComponent<engine::Animator>()->Enabled());
    ExpectNear(label->position, {0, 100, 0});
    EXPECT_EQ(Shown(), nullptr);
}

TEST_F(ComboTest, ALabelWithoutTextOrAnimatorIsReportedAndStillFlies) {
    labelAnimated = false;
    labelHasText = false;
    StepUp();
    // Without an animator no pop can end, so the collection is called by hand: five frames of
    // flight and one to land.
    controller->CollectCombo();
    engine.Run(6, dt);
    EXPECT_EQ(Shown(), Step(1));
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{"ComboLabel is trying to access a null component of type TextMesh",
                                        "ComboLabel is trying to access a null component of type Animator"}));
}

} // namespace
} // namespace combo_test
