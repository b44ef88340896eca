/*
 * Checks the feedback that cleans tooth pictures step by step while their zone is brushed.
 * Completing time adds up across periods; passing 7 s moves the clean state on by one, stores it
 * in the game data for the zone and recolours the pictures. The fixture prepares the data manager,
 * teeth and pictures before the objective, since adding the objective initializes the feedback.
 */
#include "game/teeth/ToothGAFAnimationFeeddback.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToothZoneFixture.h"
#include "engine/ui/Image.h"
#include "game/teeth/ToothChangeColor.h"

namespace {

using Havlora::GameDataManager;
using Havlora::ToothChangeColor;
using Havlora::ToothGAFAnimationFeeddback;
using tooth_test::ToothZones;
using State = GameDataManager::CleanState;

// A picture child with four colour steps, named as the tooth's representation.
ToothChangeColor& Picture(engine::SceneObject& tooth) {
    auto& picture = tooth.CreateChild(tooth.Name() + "Picture");
    picture.AddComponent<engine::Image>();
    auto& stepper = picture.AddComponent<ToothChangeColor>();
    stepper.steps = {engine::Color::Black(), engine::Color::Red(), {0, 1, 0, 1}, engine::Color::White()};
    // This handle links the tooth to its picture; a tooth left without it gets no colour steps.
    tooth.GetComponent<Havlora::Tooth>()->Representation = picture.Handle();
    return stepper;
}

class ToothGAFAnimationFeeddbackTest : public ::testing::Test {
protected:
    ToothGAFAnimationFeeddbackTest() {
        data = &g.engine.CreateObject("GameDataManager")
                    .AddComponent<GameDataManager>(Havlora::TovixGameConfig{});
        auto& side = g.NewTooth(1, "Side");
        auto& front = g.NewTooth(4, "Front");
        auto& bare = g.NewTooth(1, "Bare"); // no picture: not in the clip
        sidePicture = &Picture(side);
        frontPicture = &Picture(front);
        feedback = &side.AddComponent<ToothGAFAnimationFeeddback>();
        g.AddObjective(1, {&side, &front, &bare});
        g.Objective(1);
    }

    ToothZones g;
    GameDataManager* data = nullptr;
    ToothChangeColor* sidePicture = nullptr;
    ToothChangeColor* frontPicture = nullptr;
    ToothGAFAnimationFeeddback* feedback = nullptr;
};

TEST_F(ToothGAFAnimationFeeddbackTest, TwoCleanStepsOverCompletingPeriodsAndNeverAThird) {
    // Adding the objective has already initialized it. A second call must not make time count
    // twice, or the first 4 s would pass 7 as 8.
    ASSERT_TRUE(feedback->Initialize());
    struct Check {
        float completing; // seconds brushed in this period
        State state;
        float side;
        float front;
    };
    // 7 s exactly is not yet a step; the timer carries over the break between periods.
    const Check checks[] = {
        {4.0f, State::Dirty, 0, 0},        {3.0f, State::Dirty, 0, 0},  {0.25f, State::WeakClean, 1, 0.5f},
        {7.0f, State::WeakClean, 1, 0.5f}, {0.25f, State::Clean, 2, 1}, {20.0f, State::Clean, 2, 1},
    };
    // 4 + 3 = 7 is not over the limit, 7.25 is. The timer then restarts from 0: if the extra 0.25
    // s were kept, the following 7 s would reach 7.25 and step one row too early.
    for (const Check& c : checks) {
        g.BrushAt(1);
        g.Run(c.completing);
        g.BrushAt(2);
        g.Run(1.0f); // Active time counts nothing
        EXPECT_EQ(feedback->State(), c.state) << "after " << c.completing;
        EXPECT_EQ(data->GetToothState(objective_test::Zone(1)), c.state);
        // A clean step moves the side picture by one colour and the front one by half a colour, so
        // after two steps they stand at 2 and 1.
        EXPECT_FLOAT_EQ(sidePicture->indexColor, c.side);
        EXPECT_FLOAT_EQ(frontPicture->indexColor, c.front);
    }
    EXPECT_EQ(sidePicture->Object().GetComponent<engine::Image>()->color, (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(frontPicture->Object().GetComponent<engine::Image>()->color, engine::Color::Red());
    EXPECT_TRUE(g.log.Errors().empty());
}

TEST(ToothGAFAnimationFeeddbackFailTest, FailedBaseCheckReturnsFalseAndNoPicturesToo) {
    ToothZones g;
    auto& feedback = g.engine.CreateObject("Loose").AddComponent<ToothGAFAnimationFeeddback>();
    EXPECT_FALSE(feedback.Initialize());
    EXPECT_EQ(g.log.Errors(), (std::vector<std::string>{"ToothFeedback : No objectives"}));

    auto& tooth = g.NewTooth(1, "NoPicture");
    auto& other = tooth.AddComponent<ToothGAFAnimationFeeddback>();
    g.AddObjective(1, {&tooth});
    EXPECT_FALSE(other.Initialize());
    // Without pictures there is nothing to step, so the state stays Dirty.
    other.SetToothNextState();
    EXPECT_EQ(other.State(), State::Dirty);
}

} // namespace
