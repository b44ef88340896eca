/*
 * Drives a particle system through engine ticks and compares count, position and remaining life
 * with values worked out by hand. A playing system emits by its rate, while Emit adds particles at
 * once even when stopped. Stop ends emission and lets live particles play out unless told to clear
 * them; Pause and disabling freeze them. Game code steers particles by copying them out, changing
 * the copies and writing them back.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"

namespace {

using engine::Particle;
using engine::ParticleSystem;
using engine::Vector3;

class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystemTest() : object(engine.CreateObject("sparks")) { object.position = {1, 2, 0}; }
    // Must stay declared before object, which is created from it: members are initialised in
    // declaration order, whatever the initialiser list says.
    engine::Engine engine;
    engine::SceneObject& object;
};

TEST_F(ParticleSystemTest, PlayingEmitsAtTheRateThenParticlesMoveAgeAndDie) {
    auto& system = object.AddComponent<ParticleSystem>();
    EXPECT_FALSE(system.IsPlaying()); // plays when it starts
    system.rateOverTime = 10;
    system.startLifetime = 0.3f;
    system.startSpeed = 2;
    system.direction = {1, 0, 0};
    system.startSize = 0.5f;
    system.startColor = engine::Color::Red();

    engine.Tick(0.1f); // one emitted at the object, not moved yet
    EXPECT_TRUE(system.IsPlaying());
    ASSERT_EQ(system.ParticleCount(), 1u);
    // Used only until the next tick. Later checks index the particles afresh, since a step can add
    // and remove some.
    const Particle& first = system.Particles()[0];
    EXPECT_EQ(first.position, (Vector3{1, 2, 0}));
    EXPECT_EQ(first.velocity, (Vector3{2, 0, 0}));
    EXPECT_FLOAT_EQ(first.startLifetime, 0.3f);
    EXPECT_FLOAT_EQ(first.remainingLifetime, 0.3f);
    EXPECT_FLOAT_EQ(first.startSize, 0.5f);
    EXPECT_EQ(first.startColor, engine::Color::Red());

    engine.Tick(0.1f);
    ASSERT_EQ(system.ParticleCount(), 2u);
    // One step of 0.1 s at speed 2 takes x from 1 to 1.2 and the life from 0.3 to 0.2.
    EXPECT_NEAR(system.Particles()[0].position.x, 1.2f, 1e-5);
    EXPECT_NEAR(system.Particles()[0].remainingLifetime, 0.2f, 1e-5);

    engine.Run(8, 0.1f); // ten frames at 10 per second; each lives three frames
    EXPECT_EQ(system.ParticleCount(), 3u);
    // The three left came from the last three frames, oldest first, with 0.1, 0.2 and 0.3 s to
    // live.
    EXPECT_NEAR(system.Particles()[0].remainingLifetime, 0.1f, 1e-5);

    system.Stop(); // the live ones play out
    EXPECT_TRUE(system.IsStopped());
    EXPECT_TRUE(system.IsAlive());
    // These two frames end the particles that had 0.1 and 0.2 s left; the third goes with the tick
    // after.
    engine.Run(2, 0.1f);
    EXPECT_EQ(system.ParticleCount(), 1u);
    engine.Tick(0.1f);
    EXPECT_EQ(system.ParticleCount(), 0u);
    EXPECT_FALSE(system.IsAlive());
}

TEST_F(ParticleSystemTest, EmitRespectsTheMaximumAndPauseAndDisablingHold) {
    auto& system = object.AddComponent<ParticleSystem>();
    system.Stop(); // before its start: it then stays stopped
    system.maxParticles = 4;
    system.startSpeed = 1;
    system.Emit(3);
    // Three are live and the maximum is 4, so this call adds just one.
    system.Emit(3);
    EXPECT_EQ(system.ParticleCount(), 4u);

    engine.Tick(0.5f); // stopped: no emission, but the live ones move
    EXPECT_EQ(system.ParticleCount(), 4u);
    // No direction is set, so the speed of 1 follows the default, which is up: half a second takes
    // y from 2 to 2.5.
    EXPECT_NEAR(system.Particles()[0].position.y, 2.5f, 1e-5);

    system.Pause();
    engine.Run(10, 0.5f);
    EXPECT_TRUE(system.IsPaused());
    EXPECT_NEAR(system.Particles()[0].position.y, 2.5f, 1e-5);
    // The default lifetime of 5 s less the one step before the pause. Ten more steps of 0.5 s
    // would have used up the rest.
    EXPECT_NEAR(system.Particles()[0].remainingLifetime, 4.5f, 1e-5);

    system.Play();
    // Play has lifted the pause, so from here the disabled component alone holds the particles.
    system.SetEnabled(false);
    engine.Run(10, 0.5f);
    EXPECT_NEAR(system.Particles()[0].position.y, 2.5f, 1e-5);
    system.SetEnabled(true);
    // Time spent disabled is not made up: this is one step, from 2.5 to 3.
    engine.Tick(0.5f);
    EXPECT_NEAR(system.Particles()[0].position.y, 3.0f, 1e-5);

    system.Stop(true);
    EXPECT_EQ(system.ParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, GameCodeSteersParticlesThroughABuffer) {
    auto& system = object.AddComponent<ParticleSystem>();
    system.Stop();
    system.startLifetime = 10;
    system.Emit(3);
    std::vector<Particle> buffer(system.maxParticles);
    const std::size_t count = system.GetParticles(buffer);
    ASSERT_EQ(count, 3u);
    const Vector3 target{5, 2, 0};
    for (std::size_t i = 0; i < count; ++i) {
        // From x = 1 to 5 is a distance of 4, so the speed is 8, and the five frames of 0.1 s
        // below cover it exactly.
        buffer[i].velocity = (target - buffer[i].position) * 2.0f; // there in half a second
    }
    buffer[2].remainingLifetime = 0; // dies on the next step
    system.SetParticles(buffer, count);
    engine.Run(5, 0.1f);
    ASSERT_EQ(system.ParticleCount(), 2u);
    EXPECT_NEAR(system.Particles()[0].position.x, 5.0f, 1e-5);
    EXPECT_NEAR(system.Particles()[1].position.x, 5.0f, 1e-5);

    std::vector<Particle> small(1);
    EXPECT_EQ(system.GetParticles(small), 1u); // as many as fit
    system.maxParticles = 1;
    system.SetParticles(buffer, count); // capped at the maximum
    EXPECT_EQ(system.ParticleCount(), 1u);
}

} // namespace
