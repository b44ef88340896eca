/*
 * Runs the foam step of the tutorial on a mouth with one foam per zone and reads the result as a
 * five-letter picture, one letter per zone. The game is paused first with one zone attacked; the
 * tutorial then hides all foam, shows cleaning foam where the brush is, and at its end restores
 * the attacked foam and the hidden layers. The order matters: the attack must be in place before
 * the pause, and the tutorial needs one step to start before its state is read.
 */
#include "game/tutorials/BubblesTutorial.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "../teeth/ToothZoneFixture.h"
#include "TutorialFixture.h"
#include "game/teeth/ToothFoamBubbles.h"

namespace {

using Havlora::BubblesTutorial;
using Havlora::LayerController;
using Havlora::ToothFoamBubbles;
using Havlora::UlvoToothbrushZone;
using Foam = ToothFoamBubbles::FoamBubblesState;

// One tooth with foam per zone, the game paused as it is while tutorials run.
class BubblesTutorialTest : public ::testing::Test {
protected:
    BubblesTutorialTest() {
        for (int z = 0; z < 5; ++z) {
            auto& tooth = g.NewTooth(z, "Foam" + std::to_string(z));
            auto& foam = tooth.AddComponent<ToothFoamBubbles>();
            foam.bubblesTemplate = [](engine::SceneObject& parent) -> engine::SceneObject& {
                return parent.CreateChild("Bubbles");
            };
            // Centre and side bubbles share one template, since the tests look only at whether
            // bubbles show, not at which kind.
            foam.centerBubblesTemplate = foam.bubblesTemplate;
            foams[static_cast<std::size_t>(z)] = &foam;
            g.AddObjective(z, {&tooth});
        }
    }

    // The objective zone's foam is attacked, then the game pauses for the tutorial.
    void PauseWithObjective(int zone) {
        // Zones run from 0 to 4, so 5 puts the brush on none of them and no foam is being cleaned
        // when the objective is set.
        g.BrushAt(5);
        g.Objective(zone);
        g.paused = true;
        g.Run(tooth_test::ToothZones::step);
    }

    BubblesTutorial& StartTutorial() {
        auto& object = g.engine.CreateObject("BubblesTutorial");
        // The layer controller sits on the same object and is added before the tutorial, which
        // hides and shows the "Monsters" and "Projectile" layers.
        object.AddComponent<LayerController>();
        auto& tutorial = object.AddComponent<BubblesTutorial>();
        done = tutorial.OnTutorialDone().Connect([this] { ++doneCount; });
        // The tutorial starts within this step, so callers get it with the foam already hidden.
        g.Run(tooth_test::ToothZones::step);
        return tutorial;
    }

    std::string Look() const {
        std::string look;
        for (const ToothFoamBubbles* foam : foams) {
            // Visibility comes from the bubbles object and not from the state: hidden foam reads
            // '.' whatever its state. Shown foam reads 'C' when cleaning and 'A' in any other
            // state.
            const bool shown = foam->BubblesInstance().at(0).lock()->ActiveSelf();
            look += !shown ? '.' : foam->FoamState() == Foam::Cleaning ? 'C' : 'A';
        }
        return look;
    }

    tooth_test::ToothZones g;
    tutorial_test::LayeredScene scene{g.engine};
    std::array<ToothFoamBubbles*, 5> foams{};
    engine::Subscription done;
    int doneCount = 0;
};

TEST_F(BubblesTutorialTest, FoamFollowsTheBrushWithMonstersHidden) {
    PauseWithObjective(0);
    ASSERT_EQ(Look(), "A....");
    BubblesTutorial& tutorial = StartTutorial();
    EXPECT_EQ(Look(), ".....");
    EXPECT_EQ(tutorial.LastActive(), foams[0]);
    EXPECT_FALSE(scene.Shows("Monsters"));
    EXPECT_FALSE(scene.Shows("Projectile"));

    struct Move {
        int zone;
        const char* look;
    };
    // Each move leaves exactly one foam or none: going from 0 to 3 turns "C...." into "...C.", and
    // 5 clears the picture.
    const Move moves[] = {{0, "C...."}, {3, "...C."}, {5, "....."}, {4, "....C"}};
    for (const Move& m : moves) {
        g.BrushAt(m.zone);
        EXPECT_EQ(Look(), m.look) << "brush at " << m.zone;
    }
    // The toothbrush's own zones map to game zones (device zone 0 is the lower left).
    tutorial.OnToothbrushPositionHandler(static_cast<UlvoToothbrushZone>(0));
    // Device zone 0 comes out as game zone 2, the third letter.
    EXPECT_EQ(Look(), "..C..");
}

TEST_F(BubblesTutorialTest, EndGivesTheObjectiveItsAttackedFoamBackOnce) {
    PauseWithObjective(2);
    BubblesTutorial& tutorial = StartTutorial();
    // Cleaning foam on zone 1 must be gone after the end, while zone 2 returns as attacked.
    g.BrushAt(1);
    tutorial.EndTutorial();
    EXPECT_EQ(Look(), "..A..");
    EXPECT_TRUE(scene.Shows("Monsters"));
    EXPECT_TRUE(scene.Shows("Projectile"));
    EXPECT_EQ(doneCount, 1);

    // A second end must not raise the done event again, or a listener would move on twice.
    tutorial.EndTutorial();
    EXPECT_EQ(doneCount, 1);
}

TEST_F(BubblesTutorialTest, EndWithoutAttackedFoamLeavesAllOff) {
    PauseWithObjective(5); // no zone is the objective
    BubblesTutorial& tutorial = StartTutorial();
    // With no attacked foam remembered, the end has nothing to restore but still reports done.
    EXPECT_EQ(tutorial.LastActive(), nullptr);
    g.BrushAt(3);
    tutorial.EndTutorial();
    EXPECT_EQ(Look(), ".....");
    EXPECT_EQ(doneCount, 1);
}

TEST_F(BubblesTutorialTest, FoamWithoutToothIsReportedAndSkipped) {
    // Made before the tutorial starts so that it is collected too: five foams from the fixture
    // plus this one give 6. It has no Tooth, hence no zone to compare with the brush.
    auto& loose = g.engine.CreateObject("LooseFoam").AddComponent<ToothFoamBubbles>();
    PauseWithObjective(0);
    BubblesTutorial& tutorial = StartTutorial();
    EXPECT_EQ(tutorial.Bubbles().size(), 6u);
    g.BrushAt(1);
    EXPECT_EQ(Look(), ".C...");
    EXPECT_EQ(loose.FoamState(), Foam::Disable);
    const auto errors = g.log.Errors();
    // One error covers both the start and the brush move, and the other foams keep working.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("LooseFoam is trying to access a null component of type Tooth"),
              std::string::npos)
        << errors[0];
}

} // namespace
