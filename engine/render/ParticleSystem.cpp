/*
 * Keeps the list of particles and advances it once per late frame. OnEnable connects Simulate to
 * that frame and OnDisable drops the connection, so a disabled system keeps its particles but they
 * stop moving and ageing. Play, Stop and Pause switch the state Simulate reads, and mark the
 * system as commanded so that Start does not override them. The emission rate and direct Emit
 * calls fill the same list under the same maxParticles limit.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace engine {

void ParticleSystem::Play() {
    commanded_ = true;
    state_ = State::Playing;
    // Room for what the rate keeps alive, made once here rather than grown while it plays.
    const double steady = std::ceil(static_cast<double>(std::max(rateOverTime, 0.0f)) *
                                    static_cast<double>(std::max(startLifetime, 0.0f))) +
                          1;
    // With rate 10 and lifetime 5 this is ceil(50) + 1 = 51 particles. The limit keeps a very high
    // rate from reserving more than the list may hold.
    particles_.reserve(static_cast<std::size_t>(std::min(steady, static_cast<double>(maxParticles))));
}

void ParticleSystem::Stop(bool clear) {
    commanded_ = true;
    state_ = State::Stopped;
    // Forget the fraction owed, so a later Play counts from nothing. Pause leaves it, and a
    // resumed system carries on with it.
    emissionDebt_ = 0;
    if (clear) {
        particles_.clear();
    }
}

void ParticleSystem::Pause() {
    commanded_ = true;
    state_ = State::Paused;
}

Particle ParticleSystem::MakeParticle() const {
    Particle particle;
    particle.position = Object().position;
    particle.velocity = direction * startSpeed;
    particle.startLifetime = startLifetime;
    particle.remainingLifetime = startLifetime;
    particle.startSize = startSize;
    particle.startColor = startColor;
    return particle;
}

void ParticleSystem::Emit(std::size_t count) {
    for (std::size_t i = 0; i < count && particles_.size() < maxParticles; ++i) {
        particles_.push_back(MakeParticle());
    }
}

void ParticleSystem::Emit(const Particle& particle) {
    if (particles_.size() < maxParticles) {
        particles_.push_back(particle);
    }
}

std::size_t ParticleSystem::GetParticles(std::span<Particle> buffer) const {
    const std::size_t count = std::min(buffer.size(), particles_.size());
    std::copy_n(particles_.begin(), count, buffer.begin());
    return count;
}

void ParticleSystem::SetParticles(std::span<const Particle> particles, std::size_t count) {
    // The count may be larger than the span or the limit; the smallest of the three keeps the end
    // iterator inside the span.
    count = std::min({count, particles.size(), maxParticles});
    particles_.assign(particles.begin(), particles.begin() + static_cast<std::ptrdiff_t>(count));
}

void ParticleSystem::Simulate(float deltaTime) {
    if (state_ == State::Paused) {
        return;
    }
    for (Particle& particle : particles_) {
        particle.remainingLifetime -= deltaTime;
    }
    // A particle at exactly zero has used its whole life.
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= kTimeTolerance; });
    for (Particle& particle : particles_) {
        particle.position = particle.position + particle.velocity * deltaTime;
    }
    if (state_ == State::Playing && rateOverTime > 0) {
        // At 10 per second, a step of 0.25 s owes 2.5: two are emitted and 0.5 is carried, so the
        // next such step owes 3.
        emissionDebt_ += static_cast<double>(rateOverTime) * deltaTime;
        // The tolerance keeps 10 steps of 0.1 s at 10 per second at exactly 10 particles.
        const auto due = static_cast<std::size_t>(std::floor(emissionDebt_ + kTimeTolerance));
        // When the tolerance rounds the debt up, the rest would be slightly negative, so it is
        // held at 0. The full due is taken off even if Emit drops some at the limit; they are not
        // made up later.
        emissionDebt_ = std::max(0.0, emissionDebt_ - static_cast<double>(due));
        Emit(due);
    }
}

void ParticleSystem::Start() {
    // In Start, so the settings made right after AddComponent count.
    if (playOnAwake && !commanded_) {
        Play();
    }
}

void ParticleSystem::OnEnable() {
    lateFrame_ = ConnectLateFrame("particles", [this](const Time& time) {
        Simulate(useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime);
    });
}

void ParticleSystem::OnDisable() {
    lateFrame_.Reset();
}

} // namespace engine
