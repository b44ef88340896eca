/*
 * Checks a projectile from launch to explosion and removal, in frames of 0.1 s. It flies towards
 * the target in x and y and hits once the distance has stopped shrinking, so not yet in the frame
 * that gets it there. The hit sets a flag on the monster's animator, swaps the flying visual for
 * the explosion and starts a wait of 1.5 s, after which the object goes and its destroy event
 * fires. A test makes the projectile, sets its options, aims it and only then runs the frames that
 * matter.
 */
#include "game/objects/TovixProjectile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "game/enemies/TovixEnemy.h"
#include "support/ConsoleLog.h"

namespace {

using Havlora::FeedbackTargetData;
using Havlora::TovixObject;
using Havlora::TovixProjectile;

// The text starts with the target object's name, so a target checked against it must be called
// Tooth.
constexpr const char* missingEnemy = "Tooth is trying to access a null component of type TovixEnemy";

// A tooth with a monster on a child, and a projectile built as the feedback builds it.
class ProjectileTest : public ::testing::Test {
protected:
    ProjectileTest() {
        tooth = &engine.CreateObject("Tooth");
        tooth->position = {3, 4, 7};
        auto& monster = tooth->CreateChild("Monster");
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->parameters.push_back({"spawn", engine::AnimatorParameterType::Bool});
        controller->parameters.push_back({"hit", engine::AnimatorParameterType::Bool});
        controller->states.push_back({"Idle"});
        animator = &monster.AddComponent<engine::Animator>(controller);
        monster.AddComponent<Havlora::TovixEnemy>().MonsterAnimations =
            animator->WeakFromThis<engine::Animator>();
    }
    bool MonsterHit() const { return animator->GetBool("hit"); }

    // The projectile comes out unaimed and stays idle until Aim. The fixture follows only the
    // latest one, as each call overwrites its handle.
    TovixProjectile& Make(engine::Vector3 at, bool withExplosion = true) {
        auto& object = engine.CreateObject("Projectile");
        object.position = at;
        auto& p = object.AddComponent<TovixProjectile>();
        p.ProjectileTemplate = [](engine::SceneObject& parent) -> engine::SceneObject& {
            return parent.CreateChild("Visual");
        };
        // Without this template there is no explosion and no wait: the object goes in the frame of
        // the hit.
        if (withExplosion) {
            p.ExplosionTemplate = [](engine::SceneObject& parent) -> engine::SceneObject& {
                return parent.CreateChild("Boom");
            };
        }
        subscription = p.OnDestroyObject().Connect([this](TovixObject&) { ++destroyed; });
        // A weak handle, because the reference returned below dangles once the object is
        // destroyed, and Alive must still have an answer.
        projectile = object.GetComponent<TovixProjectile>()->WeakFromThis<TovixProjectile>();
        return p;
    }
    void Aim(TovixProjectile& p, float speed = 10) {
        p.Initialize(FeedbackTargetData(tooth->Handle(), {}, tooth->position), speed);
    }
    void Frames(int n) { engine.Run(n, dt); }
    bool Alive() const { return !projectile.expired(); }

    float dt = 0.1f;
    engine::Engine engine;
    test_support::ConsoleLog log{engine};
    engine::SceneObject* tooth = nullptr;
    engine::Animator* animator = nullptr;
    engine::ComponentHandle<TovixProjectile> projectile;
    engine::Subscription subscription;
    int destroyed = 0;
};

TEST_F(ProjectileTest, DoesNothingUntilInitialized) {
    auto& p = Make({0, 0, 0});
    Frames(3);
    EXPECT_FALSE(p.Enabled());
    EXPECT_EQ(p.Object().position, (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(p.ProjectileInstance(), nullptr);
}

TEST_F(ProjectileTest, FliesInThePicturePlaneCarryingItsVisual) {
    auto& p = Make({0, 0, 5});
    Aim(p, 10); // target 5 units away in x, y; its depth 7 is ignored
    // The direction is (3, 4) / 5 and a step is 10 x 0.1 = 1 unit, which gives (0.6, 0.8) after
    // one frame.
    Frames(1);
    ASSERT_NE(p.ProjectileInstance(), nullptr);
    EXPECT_NEAR(p.Object().position.x, 0.6f, 1e-5f);
    EXPECT_NEAR(p.Object().position.y, 0.8f, 1e-5f);
    EXPECT_EQ(p.Object().position.z, 5);
    EXPECT_EQ(p.ProjectileInstance()->position, p.Object().position);
    // The delta is taken before the move, so it is still the whole (3, 4).
    EXPECT_NEAR(p.LastDelta().x, 3, 1e-5f);
    EXPECT_NEAR(p.LastDelta().y, 4, 1e-5f);

    Frames(3);
    EXPECT_NEAR(p.Object().position.x, 2.4f, 1e-4f);
    EXPECT_EQ(p.ExplosionInstance(), nullptr);
    Frames(2); // reaches the target, then is still closer than the frame before
    EXPECT_EQ(p.ExplosionInstance(), nullptr);
    Frames(1); // no closer: explodes
    ASSERT_NE(p.ExplosionInstance(), nullptr);
    EXPECT_FALSE(p.Enabled());
}

TEST_F(ProjectileTest, AtItsTargetExplodesInTheSecondFrameThenGoesAfterTheExplosion) {
    auto& p = Make({3, 4, 0});
    Aim(p);
    // The first frame has no earlier distance to compare with, so even a distance of zero doesn't
    // count as arrival yet.
    Frames(1);
    EXPECT_EQ(p.ExplosionInstance(), nullptr);
    EXPECT_FALSE(MonsterHit());
    Frames(1);
    EXPECT_TRUE(MonsterHit()); // its hurt only: no life is taken
    EXPECT_EQ(tooth->FindChild("Monster")->GetComponent<Havlora::TovixEnemy>()->GetLife(),
              Havlora::TovixEnemy::MonsterLife);
    engine::SceneObject* boom = p.ExplosionInstance();
    ASSERT_NE(boom, nullptr);
    EXPECT_EQ(boom->position, (engine::Vector3{3, 4, TovixProjectile::ExplosionDepth}));
    EXPECT_EQ(p.ProjectileInstance(), nullptr); // the flying visual is replaced
    EXPECT_FALSE(p.Enabled());
    EXPECT_TRUE(log.Lines(Havlora::LogLevel::Error).empty());

    Frames(14); // 1.4 s of explosion
    EXPECT_TRUE(Alive());
    EXPECT_EQ(destroyed, 0);
    Frames(1);
    EXPECT_FALSE(Alive());
    EXPECT_EQ(destroyed, 1);
}

TEST_F(ProjectileTest, WithoutAnExplosionItGoesAtOnce) {
    auto& p = Make({3, 4, 0}, false);
    Aim(p);
    Frames(2);
    EXPECT_FALSE(Alive());
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(MonsterHit());
}

TEST_F(ProjectileTest, PausedItHoldsAndHidesItsExplosionWhileTheWaitRunsOn) {
    auto& p = Make({0, 0, 0});
    Aim(p);
    Frames(1);
    p.Pause(true);
    // A copy, so the check below doesn't compare the position with itself.
    const engine::Vector3 held = p.Object().position;
    Frames(10);
    EXPECT_EQ(p.Object().position, held);
    EXPECT_EQ(p.ExplosionInstance(), nullptr);

    p.Pause(false);
    // 4 units are left: four frames to arrive, one in which it is still closer than before, and
    // one that finds no gain.
    Frames(6); // arrives and explodes
    ASSERT_NE(p.ExplosionInstance(), nullptr);
    p.Pause(true);
    EXPECT_FALSE(p.ExplosionInstance()->ActiveSelf());
    p.Pause(false);
    EXPECT_TRUE(p.ExplosionInstance()->ActiveSelf());
    p.Pause(true);
    // 15 frames x 0.1 s cover the whole wait although the explosion stays hidden, so a pause
    // doesn't postpone the removal.
    Frames(15);
    EXPECT_FALSE(Alive());
}

TEST_F(ProjectileTest, TurnsItsDownwardAxisTowardsTheTarget) {
    // At angle 0 the projectile points down, and positive angles turn it counterclockwise. From
    // (0, 4) the target lies to the right, which takes +90.
    struct Case {
        engine::Vector3 from;
        float z;
    };
    // The tooth is at (3, 4).
    for (const Case& c :
         std::vector<Case>{{{3, 10, 0}, 0}, {{0, 4, 0}, 90}, {{6, 4, 0}, -90}, {{3, 0, 0}, 180}}) {
        auto& p = Make(c.from);
        p.RotateTowardTarget = true;
        Aim(p);
        Frames(1);
        EXPECT_NEAR(p.Object().eulerAngles.z, c.z, 1e-3f) << c.from.x << "," << c.from.y;
        EXPECT_NEAR(p.ProjectileInstance()->eulerAngles.z, c.z, 1e-3f);
        p.Destroy();
        Frames(1);
    }
}

TEST_F(ProjectileTest, ATargetWithoutMonsterIsLoggedAndTheProjectileStillGoes) {
    auto& bare = engine.CreateObject("Tooth");
    bare.position = {1, 1, 0};
    auto& p = Make({1, 1, 0}, false);
    p.Initialize(FeedbackTargetData(bare.Handle(), {}, bare.position), 10);
    Frames(2);
    EXPECT_EQ(log.Lines(Havlora::LogLevel::Error), (std::vector<std::string>{missingEnemy}));
    EXPECT_FALSE(Alive());
}

TEST_F(ProjectileTest, AGoneTargetObjectLeavesItWaitingAtThePoint) {
    auto& p = Make({3, 4, 0});
    Aim(p);
    engine.Destroy(*tooth);
    // Two frames are enough to hit a target that is still there, so five show that it really
    // waits.
    Frames(5);
    EXPECT_TRUE(Alive());
    EXPECT_EQ(p.ExplosionInstance(), nullptr);
    // An explicit Destroy still fires the event, though there was no hit.
    p.Destroy();
    Frames(1);
    EXPECT_FALSE(Alive());
    EXPECT_EQ(destroyed, 1);
}

} // namespace
