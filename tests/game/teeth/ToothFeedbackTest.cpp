/*
 * Checks the base class that tooth feedbacks share: being attached to an objective, the checks in
 * Initialize, and the point where a tooth shows its effects. Building an objective is enough to
 * attach and initialize the feedbacks on its teeth, so the first test prepares the teeth and then
 * looks at what the constructor did. Log lines are compared as whole lists, which also catches
 * extra messages.
 */
#include "game/teeth/ToothFeedback.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../objectives/ObjectiveHarness.h"

namespace {

using Havlora::LogLevel;
using Havlora::Tooth;
using Havlora::ToothFeedback;
using objective_test::BrushObjective;
using objective_test::EBrushStateType;
using objective_test::Game;
using objective_test::Zone;
using Texts = std::vector<std::string>;

// Counts Initialize calls and keeps what the base answered.
class InitCounter : public ToothFeedback {
public:
    int calls = 0;
    bool answer = false;
    bool Initialize() override {
        ++calls;
        answer = ToothFeedback::Initialize();
        return answer;
    }
};

TEST(ToothFeedbackTest, ObjectiveAttachesAndInitializesEveryToothFeedbackInOrder) {
    Game g;
    auto& object = g.engine.CreateObject("Incisor");
    // The object and the second feedback start switched off, so the checks below show that the
    // objective turns both on.
    object.SetActive(false);
    auto& tooth = object.AddComponent<Tooth>();
    tooth.position = Zone(4);
    auto& first = object.AddComponent<InitCounter>();
    auto& second = object.AddComponent<InitCounter>();
    second.SetEnabled(false);
    auto& bare = g.engine.CreateObject("Bare").AddComponent<Tooth>();

    BrushObjective objective(Zone(4), {tooth.WeakFromThis<Tooth>(), bare.WeakFromThis<Tooth>()});
    EXPECT_TRUE(object.ActiveSelf());
    EXPECT_TRUE(second.Enabled());
    for (InitCounter* feedback : {&first, &second}) {
        EXPECT_EQ(feedback->calls, 1);
        EXPECT_TRUE(feedback->answer);
        EXPECT_EQ(feedback->Objectif(), &objective);
    }
    // One subscription for each of the two feedbacks; the bare tooth adds none.
    EXPECT_EQ(objective.GetState(EBrushStateType::Brushing).BeginNotify.Count(), 2u);
    EXPECT_TRUE(g.Logged(LogLevel::Error).empty());
    // The tooth without feedback is skipped, with a note.
    EXPECT_EQ(g.Logged(LogLevel::Info), Texts{"BrushObjective : No ToothFeedback to attach"});
}

TEST(ToothFeedbackTest, InitializeWithoutObjectiveOrTeethFailsWithAnError) {
    Game g;
    auto& feedback = g.engine.CreateObject("Loose").AddComponent<InitCounter>();
    EXPECT_FALSE(feedback.Initialize());

    // An objective without teeth passes the first check and fails the second, so the two calls log
    // one different error each.
    BrushObjective empty(Zone(1), {});
    feedback.AttachToObjective(empty);
    EXPECT_FALSE(feedback.Initialize());
    EXPECT_EQ(g.Logged(LogLevel::Error),
              (Texts{"ToothFeedback : No objectives", "ToothFeedback : No teeth"}));

    feedback.AttachToObjective(g.Objective(1));
    EXPECT_TRUE(feedback.Initialize());
}

TEST(ToothFeedbackTest, ToothEffectPositionFallsBackToTheToothItself) {
    Game g;
    auto& object = g.engine.CreateObject("Molar");
    object.position = {1, 2, 3};
    auto& tooth = object.AddComponent<Tooth>();
    EXPECT_EQ(tooth.EffectPosition(), (engine::Vector3{1, 2, 3}));
    {
        auto& anchor = g.engine.CreateObject("Anchor");
        anchor.position = {4, 5, 6};
        tooth.RealTransform = anchor.Handle();
        EXPECT_EQ(tooth.EffectPosition(), (engine::Vector3{4, 5, 6}));
        g.engine.Destroy(anchor);
    }
    // A frame has to pass before the destroyed anchor is gone; RealTransform is then expired and
    // the tooth's own position counts again.
    g.Frame();
    EXPECT_EQ(tooth.EffectPosition(), (engine::Vector3{1, 2, 3}));
}

} // namespace
