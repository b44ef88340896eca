#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

// One live particle, in world space. Game code may read and rewrite it through the system.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    float startLifetime = 0;     // seconds it was given when emitted
    float remainingLifetime = 0; // seconds left; at 0 or below it dies on the next step
    float startSize = 1;
    Color startColor = Color::White();
    friend bool operator==(const Particle&, const Particle&) = default;
};

// A particle system as state: particles are emitted at the object's position with the start
// values below, moved by their velocity, aged and removed when dead. It moves once a frame, late
// (after routines), by the scaled frame time unless told otherwise; a disabled system holds.
//
// One step, unless paused: particles age and the dead are removed, the survivors move, then the
// emission rate adds new particles at the object's position (they move from the next step).
class ParticleSystem : public Component {
public:
    // Start values of each emitted particle.
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    Color startColor = Color::White();
    // An emitted particle's velocity is direction x startSpeed.
    Vector3 direction{0, 1, 0};
    // Particles per second while playing; 0 emits only through Emit.
    float rateOverTime = 10;
    // Live particles never exceed this; emission beyond it is dropped.
    std::size_t maxParticles = 1000;
    // Plays when the component starts, unless played, paused or stopped before.
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    // The texture-sheet animation's mirroring: 0 none, 1 full (values between blend).
    float textureSheetFlipU = 0;
    float textureSheetFlipV = 0;

    // Starts (or resumes) emitting and simulating.
    void Play();
    // Stops emitting; the live particles play out, or are cleared at once when asked.
    void Stop(bool clear = false);
    // Freezes emission and simulation; Play resumes.
    void Pause();
    void Clear() { particles_.clear(); }

    bool IsPlaying() const { return state_ == State::Playing; }
    bool IsPaused() const { return state_ == State::Paused; }
    bool IsStopped() const { return state_ == State::Stopped; }
    // Playing, or stopped with particles still alive.
    bool IsAlive() const { return IsPlaying() || !particles_.empty(); }

    // Emits `count` particles at once with the start values, whatever the play state.
    void Emit(std::size_t count);
    // Emits one particle as given (its position in world space).
    void Emit(const Particle& particle);

    std::size_t ParticleCount() const { return particles_.size(); }
    const std::vector<Particle>& Particles() const { return particles_; }
    // Copies the live particles into `buffer` (as many as fit) and returns how many it copied.
    std::size_t GetParticles(std::span<Particle> buffer) const;
    // Replaces the live particles with the first `count` of `particles` (up to maxParticles).
    void SetParticles(std::span<const Particle> particles, std::size_t count);
    void SetParticles(std::span<const Particle> particles) { SetParticles(particles, particles.size()); }

    // One simulation step of `deltaTime` seconds, as the late frame makes it.
    void Simulate(float deltaTime);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Paused };

    Particle MakeParticle() const;

    std::vector<Particle> particles_;
    State state_ = State::Stopped;
    bool commanded_ = false;  // Play, Pause or Stop was called
    double emissionDebt_ = 0; // fractional particles owed by the rate
    Subscription lateFrame_;
};

} // namespace engine
