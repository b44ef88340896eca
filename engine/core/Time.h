#pragma once

#include <cstdint>

namespace engine {

// The frame clock: scaled game time and unscaled real time, both in seconds.
struct Time {
    double time = 0;
    double unscaledTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    std::int64_t frameCount = 0;
};

} // namespace engine
