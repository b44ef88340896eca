/*
 * Moves the brush and the objective around a tooth zone and checks the "Alert" bool on the
 * animator of the mouth above it. The fixture hangs the tooth under the mouth object and registers
 * it for zone 1; BrushAt and Objective then change the zone's state, and Run lets frames pass.
 * Several tests first write the opposite value into the bool, so that the expected one can only
 * come from the feedback.
 */
#include "game/teeth/ToothAlertFeedback.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ToothZoneFixture.h"
#include "engine/animation/Animator.h"
#include "game/render/Mouth.h"

namespace {

using Havlora::ToothAlertFeedback;
using tooth_test::ToothZones;

std::shared_ptr<const engine::AnimatorController> AlertController() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->parameters = {{"Alert", engine::AnimatorParameterType::Bool}};
    controller->states = {{"Idle"}};
    return controller;
}

// Zone 1's tooth sits in a mouth whose animator has the "Alert" bool.
class ToothAlertFeedbackTest : public ::testing::Test {
protected:
    // The mouth and its animator are in place before the tooth gets its feedback and joins the
    // objective, so a lookup made at either point can find them.
    ToothAlertFeedbackTest() {
        auto& mouthObject = g.engine.CreateObject("Mouth");
        mouthObject.AddComponent<Havlora::Mouth>();
        animator = &mouthObject.AddComponent<engine::Animator>(AlertController());
        auto& tooth = g.NewTooth(1, "Tooth1", &mouthObject);
        tooth.AddComponent<ToothAlertFeedback>();
        g.AddObjective(1, {&tooth});
    }

    bool Alert() const { return animator->GetBool("Alert"); }

    ToothZones g;
    engine::Animator* animator = nullptr;
};

TEST_F(ToothAlertFeedbackTest, BrushingRaisesTheAlertUnlessTheObjectiveIsTheCentre) {
    struct Case {
        const char* what;
        int objective;
        bool before;
        bool expected;
    };
    const Case cases[] = {
        {"objective centre", 4, true, false},
        {"objective zone 3", 3, false, true},
        {"objective zone 0", 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taking the brush to zone 2 first makes zone 1 leave its brushed state, so the later
        // BrushAt(1) is a new begin in each round. The bool is preset after the step: for the
        // centre it goes from true to false, for zones 3 and 0 from false to true.
        g.BrushAt(2);
        g.Objective(c.objective);
        g.Run(ToothZones::step);
        animator->SetBool("Alert", c.before);
        g.BrushAt(1);
        EXPECT_EQ(Alert(), c.expected);
    }
}

TEST_F(ToothAlertFeedbackTest, BrushingBeginReadsTheObjectiveBeingLeft) {
    // Zone 1 is brushed as the objective, then the objective moves to the centre: the zone's
    // Brushing begins while the objective still names zone 1.
    g.Objective(1);
    g.BrushAt(1);
    animator->SetBool("Alert", false);
    g.Objective(4);
    // No frame runs after the objective changes, so the alert must rise inside that call. Had the
    // begin read the new objective, 4, the bool would have stayed false.
    EXPECT_TRUE(Alert());
}

TEST_F(ToothAlertFeedbackTest, CompletingClearsTheAlertAtItsBeginAndInEachStep) {
    g.Objective(3);
    g.BrushAt(1);
    ASSERT_TRUE(Alert());
    g.Objective(1);
    EXPECT_FALSE(Alert());

    g.Run(ToothZones::step);
    // Zone 1 is already completing here, so no new begin can clear this value; only the work done
    // in each step can.
    animator->SetBool("Alert", true);
    g.Run(ToothZones::step);
    EXPECT_FALSE(Alert());
}

TEST_F(ToothAlertFeedbackTest, AMouthAnimatorReplacedInPlayIsTheOneDriven) {
    g.Objective(3);
    g.BrushAt(1);
    ASSERT_TRUE(Alert());
    // The mouth's animator is swapped for a new one: the alert finds it on its next step.
    engine::SceneObject& mouth = animator->Object();
    // The pointer is stale from here until it is assigned again, which is why the mouth was taken
    // from it beforehand.
    g.engine.Destroy(*animator);
    g.Run(ToothZones::step);
    animator = &mouth.AddComponent<engine::Animator>(AlertController());
    animator->SetBool("Alert", true);
    g.Objective(1);
    EXPECT_FALSE(Alert());
    EXPECT_TRUE(g.log.Errors().empty());
}

TEST(ToothAlertFeedbackMissingTest, ToothWithoutMouthOrAnimatorLogsTheLookupAndGoesOn) {
    ToothZones g;
    auto& loose = g.NewTooth(1, "Loose");
    loose.AddComponent<ToothAlertFeedback>();
    auto& mouthObject = g.engine.CreateObject("BareMouth");
    mouthObject.AddComponent<Havlora::Mouth>();
    auto& inBareMouth = g.NewTooth(1, "InBareMouth", &mouthObject);
    inBareMouth.AddComponent<ToothAlertFeedback>();
    g.AddObjective(1, {&loose, &inBareMouth});
    g.Objective(3);
    g.BrushAt(1);
    const auto errors = g.log.Errors();
    // Each tooth fails a different lookup and adds one error, in the order of the objective's
    // list. The second error also shows that the first tooth's failure did not stop the second
    // tooth.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Loose is trying to access a null component of type Mouth"), std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("BareMouth is trying to access a null component of type Animator"),
              std::string::npos)
        << errors[1];
}

} // namespace
