/*
 * Checks the foam bubbles that one feedback makes for the teeth of its objective: which template
 * each tooth gets, when the bubbles show and on which side of the tooth they lie. Templates are
 * set first, then the objective is added, which initializes the feedback and creates the bubbles
 * hidden. After that the state comes either from objective and brush changes or straight from
 * SetBubblesState.
 */
#include "game/teeth/ToothFoamBubbles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToothZoneFixture.h"
#include "game/enemies/EnemiesFeedback.h"

namespace {

using Havlora::ToothFoamBubbles;
using tooth_test::ToothZones;
using Foam = ToothFoamBubbles::FoamBubblesState;

// The bubble starts at z 0 with x 1 and y 2, so a later z of 250 or -250 can come only from the
// foam, and x and y show whether the rest of the position is kept.
engine::Prefab Bubbles(const std::string& name) {
    return [name](engine::SceneObject& parent) -> engine::SceneObject& {
        auto& bubble = parent.CreateChild(name);
        bubble.SetLocalPosition({1, 2, 0});
        return bubble;
    };
}

// Call it before AddObjective, which initializes the foam; the bubbles are made from the templates
// at that point.
void Give(ToothFoamBubbles& foam) {
    foam.bubblesTemplate = Bubbles("Bubbles");
    foam.centerBubblesTemplate = Bubbles("CenterBubbles");
}

std::vector<engine::SceneObject*> Shown(const ToothFoamBubbles& foam) {
    std::vector<engine::SceneObject*> shown;
    // The foam holds weak handles, so a destroyed bubble is skipped instead of read.
    for (const auto& handle : foam.BubblesInstance()) {
        if (auto bubble = handle.lock(); bubble && bubble->ActiveSelf()) {
            shown.push_back(bubble.get());
        }
    }
    return shown;
}

TEST(ToothFoamBubblesTest, InitializeMakesOneHiddenBubblePerToothByZone) {
    ToothZones g;
    auto& side = g.NewTooth(2, "Side");
    auto& front = g.NewTooth(4, "Front");
    auto& foam = side.AddComponent<ToothFoamBubbles>();
    Give(foam);
    g.AddObjective(2, {&side, &front});

    ASSERT_EQ(foam.BubblesInstance().size(), 2u);
    EXPECT_EQ(foam.BubblesInstance()[0].lock()->Parent(), &side);
    EXPECT_EQ(foam.BubblesInstance()[0].lock()->Name(), "Bubbles");
    EXPECT_EQ(foam.BubblesInstance()[1].lock()->Parent(), &front);
    EXPECT_EQ(foam.BubblesInstance()[1].lock()->Name(), "CenterBubbles");
    EXPECT_TRUE(Shown(foam).empty());
    EXPECT_FALSE(foam.IsBubbleActive());

    // Again: a fresh set, not one more.
    EXPECT_TRUE(foam.Initialize());
    EXPECT_EQ(foam.BubblesInstance().size(), 2u);
}

TEST(ToothFoamBubblesTest, ZoneStatesMoveTheBubblesInFrontOrBehind) {
    ToothZones g;
    auto& tooth = g.NewTooth(1, "Tooth1");
    auto& foam = tooth.AddComponent<ToothFoamBubbles>();
    Give(foam);
    g.AddObjective(1, {&tooth});
    g.BrushAt(2);

    struct Step {
        const char* what;
        int objective;
        int brush;
        Foam state;
        bool shown;
        float z;
    };
    // Each row starts from the state the one before left, so the order matters. Disable hides the
    // bubble without moving it: z is still -250 after cleaning and 250 after an attack.
    const Step steps[] = {
        {"Active: attacked", 1, 2, Foam::Attacked, true, 250},
        {"Completing: cleaning", 1, 1, Foam::Cleaning, true, -250},
        {"Brushing: off", 3, 1, Foam::Disable, false, -250},
        {"Active again", 1, 2, Foam::Attacked, true, 250},
        {"Normal: off", 0, 2, Foam::Disable, false, 250},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        g.Objective(s.objective);
        g.BrushAt(s.brush);
        EXPECT_EQ(foam.FoamState(), s.state);
        EXPECT_EQ(foam.IsBubbleActive(), s.shown);
        auto bubble = foam.BubblesInstance().at(0).lock();
        EXPECT_EQ(bubble->ActiveSelf(), s.shown);
        EXPECT_EQ(bubble->LocalPosition(), (engine::Vector3{1, 2, s.z}));
    }
}

TEST(ToothFoamBubblesTest, MonsterToothHidesItsAttackedFoamButCountsItActive) {
    ToothZones g;
    auto& tooth = g.NewTooth(1, "Tooth1");
    auto& foam = tooth.AddComponent<ToothFoamBubbles>();
    Give(foam);
    g.AddObjective(1, {&tooth});
    // Added after the objective has initialized the foam, so the monster has to be noticed when
    // the state is set.
    tooth.AddComponent<Havlora::EnemiesFeedback>();

    foam.SetBubblesState(Foam::Attacked);
    EXPECT_TRUE(Shown(foam).empty());
    EXPECT_TRUE(foam.IsBubbleActive());
    EXPECT_EQ(foam.BubblesInstance()[0].lock()->LocalPosition().z, 250.0f);

    foam.SetBubblesState(Foam::Cleaning);
    EXPECT_EQ(Shown(foam).size(), 1u);

    // A value that names no state only records it.
    foam.SetBubblesState(static_cast<Foam>(7));
    EXPECT_EQ(foam.FoamState(), static_cast<Foam>(7));
    EXPECT_EQ(Shown(foam).size(), 1u);
    EXPECT_TRUE(foam.IsBubbleActive());
}

TEST(ToothFoamBubblesTest, InitializeWithoutTeethOrObjectiveFailsSilently) {
    ToothZones g;
    auto& foam = g.engine.CreateObject("Loose").AddComponent<ToothFoamBubbles>();
    Give(foam);
    EXPECT_FALSE(foam.Initialize());
    Havlora::BrushObjective empty(objective_test::Zone(1), {});
    foam.AttachToObjective(empty);
    EXPECT_FALSE(foam.Initialize());
    // Neither failure is logged, so the return value is the one sign of it.
    EXPECT_TRUE(g.log.Errors().empty());
}

} // namespace
