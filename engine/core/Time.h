#pragma once

#include <cstdint>

namespace engine {

// Fixed frame steps add up in binary fractions; comparing times within this keeps 10 x 0.1 s at 1 s.
inline constexpr double kTimeTolerance = 1e-6;

// The frame clock: scaled game time and unscaled real time, both in seconds.
struct Time {
    double time = 0;
    double unscaledTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    std::int64_t frameCount = 0;
    // The fixed-rate step: its length in scaled seconds, and the scaled time the steps run so
    // far have reached.
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0;
};

} // namespace engine
