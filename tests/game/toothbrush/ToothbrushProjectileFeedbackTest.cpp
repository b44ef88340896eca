#include "game/toothbrush/ToothbrushProjectileFeedback.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/objectives/ObjectiveHarness.h"
#include "game/objects/TovixProjectile.h"
#include "game/session/GameDataManager.h"
#include "game/toothbrush/CameraPicture.h"

namespace {

using Havlora::ToothbrushProjectileFeedback;
using Havlora::TovixProjectile;
using toothbrush_test::Brush;

// The five-zone mouth with the projectile feedback on "Toothbrush", attached to every zone, and
// a zone time of 4 s, so the first volley needs more than 1 s of brushing. Frames of 1/8 s keep
// the timers exact.
class ProjectileFeedbackTest : public ::testing::Test {
protected:
    static constexpr float dt = 0.125f;

    ProjectileFeedbackTest() {
        toothbrush_test::BuildPicture(g.engine);
        g.engine.CreateObject("GameDataManager")
            .AddComponent<Havlora::GameDataManager>(Havlora::TovixGameConfig{4, 120, 50});
        auto& object = g.engine.CreateObject("Toothbrush");
        feedback = &object.AddComponent<ToothbrushProjectileFeedback>();
        feedback->ProjectilePrefab = [this](engine::SceneObject& parent) -> engine::SceneObject& {
            ++thrown;
            auto& root = parent.CreateChild("Projectile");
            auto& projectile = root.AddComponent<TovixProjectile>();
            projectile.ProjectileTemplate = [](engine::SceneObject& p) -> engine::SceneObject& {
                return p.CreateChild("Visual");
            };
            return root;
        };
        for (int z = 0; z < 5; ++z) {
            feedback->AttachToObjective(g.Objective(z));
        }
        Frames(1);                         // the feedback finds the camera panel
        Brush({0.4f, 0.3f}, {0.2f, 0.2f}); // seen at (5, 12)
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            g.engine.Tick(dt);
        }
    }
    void BrushZone(int z) {
        Havlora::FaceDetectionManager::OnToothbrushPosition.Raise(objective_test::Zone(z));
        Frames(1);
    }
    void SetObjective(int z) {
        for (auto& objective : g.objectives) {
            objective->SetNewObjective(objective_test::Zone(z));
        }
        Frames(1);
    }

    objective_test::Game g;
    ToothbrushProjectileFeedback* feedback = nullptr;
    int thrown = 0;
};

TEST_F(ProjectileFeedbackTest, VolleysStartOneSecondAfterAQuarterOfTheZoneTimeAtEveryTooth) {
    SetObjective(2);
    BrushZone(2); // Completing begins; this frame's loop is the first
    EXPECT_EQ(feedback->Targets.size(), 2u);
    EXPECT_EQ(feedback->LastActive, objective_test::Zone(2));
    Frames(15); // 2 s: past the quarter at 1.125 s, the timer is at 0
    EXPECT_EQ(thrown, 0);
    EXPECT_FLOAT_EQ(feedback->AccIn, 2.0f);
    Frames(1);
    ASSERT_EQ(thrown, 2);
    // Made during the frame: not moved yet, 20 deep.
    const auto projectiles = feedback->Projectiles();
    ASSERT_EQ(projectiles.size(), 2u);
    EXPECT_EQ(projectiles[0]->Object().position, (engine::Vector3{5, 12, 20}));
    EXPECT_EQ(projectiles[0]->Speed(), 10);
    EXPECT_EQ(projectiles[1]->Target().Position, (engine::Vector3{2, 1, 0}));
    EXPECT_EQ(feedback->Pausables().size(), 2u);

    Frames(9);
    EXPECT_EQ(thrown, 4); // one volley per FireRate, the timer going below 0
    BrushZone(0);         // leaves the zone: the volleys stop, and the projectiles reach the teeth and go
    const int before = thrown;
    Frames(30);
    EXPECT_EQ(thrown, before);
    EXPECT_TRUE(feedback->Targets.empty());
    EXPECT_TRUE(feedback->Projectiles().empty());
    EXPECT_TRUE(feedback->Pausables().empty());
}

TEST_F(ProjectileFeedbackTest, AZoneThatBecomesTheObjectiveUnderTheBrushGetsNoTargetsUntilTheBrushComesBack) {
    SetObjective(0);
    BrushZone(2);
    SetObjective(2); // its Completing begins before it is the objective zone
    EXPECT_TRUE(feedback->Targets.empty());
    Frames(40);
    EXPECT_EQ(thrown, 0);
    EXPECT_GT(feedback->AccIn, 1.0f);

    BrushZone(0);
    BrushZone(2); // same zone: the brushing time counted stays
    EXPECT_EQ(feedback->Targets.size(), 2u);
    Frames(8);
    EXPECT_EQ(thrown, 2);
}

TEST_F(ProjectileFeedbackTest, AnotherZoneStartsTheCountAgainAndAnUnseenBrushThrowsNothing) {
    SetObjective(1);
    BrushZone(1);
    Frames(5);
    EXPECT_GT(feedback->AccIn, 0.0f);
    SetObjective(3); // zone 3 becomes Active: another zone
    EXPECT_EQ(feedback->AccIn, 0.0f);
    EXPECT_EQ(feedback->LastActive, objective_test::Zone(3));

    toothbrush_test::NoBrush();
    EXPECT_FALSE(feedback->IsDetected);
    BrushZone(3);
    Frames(40);
    EXPECT_EQ(thrown, 0);
    Brush({0.4f, 0.3f}, {0.2f, 0.2f});
    Frames(9);
    EXPECT_EQ(thrown, 1);
}

TEST_F(ProjectileFeedbackTest, ReleaseDestroysTheProjectilesInFlightAndTheFeedback) {
    SetObjective(2);
    BrushZone(2);
    Frames(16);
    ASSERT_EQ(feedback->Projectiles().size(), 2u);
    std::vector<engine::ObjectHandle> projectiles;
    for (TovixProjectile* p : feedback->Projectiles()) {
        projectiles.push_back(p->Object().Handle());
    }
    engine::ObjectHandle own = feedback->Object().Handle();
    feedback->Release();
    Frames(1);
    EXPECT_TRUE(own.expired());
    for (const auto& p : projectiles) {
        EXPECT_TRUE(p.expired());
    }
}

TEST_F(ProjectileFeedbackTest, ReleaseWithNothingInFlightStillLeavesTheObjectives) {
    engine::ObjectHandle own = feedback->Object().Handle();
    feedback->Release();
    Frames(1);
    EXPECT_TRUE(own.expired());
    SetObjective(2);
    BrushZone(2); // heard by nobody now
    Frames(30);
    EXPECT_EQ(thrown, 0);
}

} // namespace
