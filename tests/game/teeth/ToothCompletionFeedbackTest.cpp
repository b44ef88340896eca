/*
 * Checks when a completion feedback counts as active and how long it has been completing. The
 * shared fixture changes the objective and the brush zone, which moves the objective between its
 * states, and its frames add to the time. A side tooth's flag follows those states; a tooth of the
 * centre zone keeps the flag it was given.
 */
#include "game/teeth/ToothCompletionFeedback.h"

#include <gtest/gtest.h>

#include "ToothZoneFixture.h"

namespace {

using Havlora::ToothCompletionFeedback;
using tooth_test::ToothZones;

TEST(ToothCompletionFeedbackTest, SideZoneIsActiveFromObjectiveUntilItLeaves) {
    ToothZones g;
    auto& tooth = g.NewTooth(1, "Tooth1");
    auto& feedback = tooth.AddComponent<ToothCompletionFeedback>();
    g.AddObjective(1, {&tooth});
    g.BrushAt(2);

    g.Objective(1);
    EXPECT_TRUE(feedback.IsActive());
    g.BrushAt(1);
    g.Run(1.5f);
    EXPECT_FLOAT_EQ(feedback.AccTime(), 1.5f);
    // Active again, then Completing again: still active, so the time goes on.
    g.BrushAt(2);
    g.BrushAt(1);
    g.Run(0.5f);
    EXPECT_FLOAT_EQ(feedback.AccTime(), 2.0f);

    g.Objective(3); // Brushing
    EXPECT_FALSE(feedback.IsActive());
    EXPECT_EQ(feedback.AccTime(), 0.0f);
}

TEST(ToothCompletionFeedbackTest, SettingADifferentValueRestartsTheTime) {
    ToothZones g;
    auto& tooth = g.NewTooth(1, "Tooth1");
    auto& feedback = tooth.AddComponent<ToothCompletionFeedback>();
    g.AddObjective(1, {&tooth});
    g.Objective(1);
    g.BrushAt(1);
    g.Run(1.0f);
    // Writing the value it already holds is no change, so the 1 s stays; the switch to false
    // clears it.
    feedback.SetIsActive(true);
    EXPECT_FLOAT_EQ(feedback.AccTime(), 1.0f);
    feedback.SetIsActive(false);
    EXPECT_EQ(feedback.AccTime(), 0.0f);
}

TEST(ToothCompletionFeedbackTest, CentreZoneNeverChangesItsFlag) {
    ToothZones g;
    auto& tooth = g.NewTooth(4, "Incisor");
    auto& feedback = tooth.AddComponent<ToothCompletionFeedback>();
    g.AddObjective(4, {&tooth});
    g.Objective(4);
    g.BrushAt(4);
    EXPECT_FALSE(feedback.IsActive());
    feedback.SetIsActive(true);
    // A side tooth would drop the flag here; for zone 4 the value set by hand stays.
    g.Objective(0);
    g.BrushAt(0);
    EXPECT_TRUE(feedback.IsActive());
}

} // namespace
