/*
 * Steps a feedback through objective changes, brush moves and whole frames, and reads two timers:
 * one that restarts when the objective period begins and one that holds the time spent completing.
 * Both are back at 0 when the period ends.
 */
#include "game/teeth/ToothComboFeedback.h"

#include <gtest/gtest.h>

#include "ToothZoneFixture.h"

namespace {

using Havlora::ToothComboFeedback;
using tooth_test::ToothZones;

TEST(ToothComboFeedbackTest, InitializeNeedsNoObjective) {
    ToothZones g;
    auto& feedback = g.engine.CreateObject("Loose").AddComponent<ToothComboFeedback>();
    EXPECT_TRUE(feedback.Initialize());
    EXPECT_TRUE(g.log.Errors().empty());
}

TEST(ToothComboFeedbackTest, TimersFollowTheObjectivePeriodAndPauses) {
    ToothZones g;
    auto& tooth = g.NewTooth(1, "Tooth1");
    auto& feedback = tooth.AddComponent<ToothComboFeedback>();
    g.AddObjective(1, {&tooth});
    g.BrushAt(2);

    g.Run(1.0f);
    EXPECT_FLOAT_EQ(feedback.TimerSinceActive(), 1.0f);
    g.Objective(1);
    EXPECT_EQ(feedback.TimerSinceActive(), 0.0f);
    g.Run(0.5f);
    g.BrushAt(1);
    g.Run(2.0f);
    EXPECT_FLOAT_EQ(feedback.ComboTimer(), 2.0f);
    // 0.5 s active plus 2 s completing: entering completing does not restart this timer.
    EXPECT_FLOAT_EQ(feedback.TimerSinceActive(), 2.5f);

    feedback.Pause(true);
    // These frames must add nothing, so the value stays 2.5.
    g.Run(1.0f);
    EXPECT_FLOAT_EQ(feedback.TimerSinceActive(), 2.5f);
    feedback.Pause(false);

    g.Objective(3); // Completing ends, into Brushing
    EXPECT_EQ(feedback.ComboTimer(), 0.0f);
    EXPECT_EQ(feedback.TimerSinceActive(), 0.0f);
}

} // namespace
