#pragma once

#include <cstdint>
#include <random>
#include <stdexcept>

namespace engine {

// The engine's random generator: one per engine, seedable so tests are exact.
class Random {
public:
    explicit Random(std::uint32_t seed = 5489u) : generator_(seed) {}

    void Seed(std::uint32_t seed) { generator_.seed(seed); }

    // Integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive) {
        if (maxExclusive <= min) {
            return min;
        }
        return std::uniform_int_distribution<int>(min, maxExclusive - 1)(generator_);
    }

    // Float in [min, max].
    float Range(float min, float max) {
        if (max <= min) {
            return min;
        }
        return std::uniform_real_distribution<float>(min, max)(generator_);
    }

    float Value() { return Range(0.0f, 1.0f); }

    std::mt19937& Generator() { return generator_; }

private:
    std::mt19937 generator_;
};

} // namespace engine
