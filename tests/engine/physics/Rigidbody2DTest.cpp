/*
 * Steps a 2D body through frames of 0.1 s and compares velocity and position with numbers worked
 * out by hand. An impulse changes the velocity at once, while a plain force waits for the next
 * step and is then cleared. Each step first updates the velocity and then moves the object by the
 * new value.
 */
#include "engine/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"

namespace {

using engine::ForceMode2D;
using engine::Rigidbody2D;

class Rigidbody2DTest : public ::testing::Test {
protected:
    Rigidbody2DTest() : object(engine.CreateObject("coin")), body(object.AddComponent<Rigidbody2D>()) {
        object.position = {0, 0, 3};
    }
    // The order of these three matters: object comes from engine and body from object, and members
    // are initialised in the order they are declared.
    engine::Engine engine;
    engine::SceneObject& object;
    Rigidbody2D& body;
};

TEST_F(Rigidbody2DTest, AnImpulseDividedByMassThrowsTheObjectAndGravityBringsItDown) {
    body.mass = 2;
    body.gravity = {0, -10};
    body.AddForce({4, 10}, ForceMode2D::Impulse); // velocity (2, 5) at once
    EXPECT_FLOAT_EQ(body.velocity.x, 2);
    EXPECT_FLOAT_EQ(body.velocity.y, 5);
    engine.Run(5, 0.1f); // v.y: 4, 3, 2, 1, 0
    EXPECT_NEAR(body.velocity.y, 0, 1e-5);
    EXPECT_NEAR(object.position.x, 1.0, 1e-5);
    // Moving by the old velocity would instead give 0.1 x (5 + 4 + 3 + 2 + 1) = 1.5, so this pins
    // down the order within a step.
    EXPECT_NEAR(object.position.y, 0.1 * (4 + 3 + 2 + 1 + 0), 1e-5);
    EXPECT_EQ(object.position.z, 3); // a 2D body keeps depth

    body.gravityScale = 0;
    engine.Run(5, 0.1f);
    EXPECT_NEAR(object.position.y, 1.0, 1e-5);
}

TEST_F(Rigidbody2DTest, AForceActsOverOneStepAndDragSlows) {
    body.gravityScale = 0;
    body.AddForce({10, 0}); // one step of 0.1 s: 1 m/s
    EXPECT_EQ(body.PendingForce().x, 10);
    engine.Tick(0.1f);
    EXPECT_NEAR(body.velocity.x, 1, 1e-5);
    EXPECT_EQ(body.PendingForce().x, 0);
    engine.Tick(0.1f);
    EXPECT_NEAR(body.velocity.x, 1, 1e-5); // cleared after its step
    EXPECT_NEAR(object.position.x, 0.2, 1e-5);

    body.drag = 10; // 1 / (1 + 10 x 0.1) halves the speed each step
    engine.Tick(0.1f);
    EXPECT_NEAR(body.velocity.x, 0.5, 1e-5);
    engine.Tick(0.1f);
    EXPECT_NEAR(body.velocity.x, 0.25, 1e-5);
}

TEST_F(Rigidbody2DTest, KinematicIgnoresForcesAndDisabledOrFrozenTimeHolds) {
    body.isKinematic = true;
    body.velocity = {1, 0};
    body.AddForce({100, 100}, ForceMode2D::Impulse);
    body.AddForce({100, 100});
    engine.Run(10, 0.1f); // no gravity on a kinematic body; it keeps its velocity
    EXPECT_NEAR(object.position.x, 1.0, 1e-5);
    EXPECT_NEAR(object.position.y, 0.0, 1e-5);

    // x stands at 1.0 after the first run, and a single step slipping through while disabled or
    // frozen would add 0.1.
    body.SetEnabled(false);
    engine.Run(10, 0.1f);
    EXPECT_NEAR(object.position.x, 1.0, 1e-5);
    body.SetEnabled(true);
    engine.SetTimeScale(0);
    engine.Run(10, 0.1f);
    EXPECT_NEAR(object.position.x, 1.0, 1e-5);
}

} // namespace
