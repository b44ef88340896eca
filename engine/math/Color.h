/*
 * Plain colour values that compare exactly, channel by channel. A default-constructed colour is
 * fully transparent black, so an opaque one has to set its alpha, as the named constants here do.
 */
#pragma once

#include <cstdint>

namespace engine {

// Floating-point RGBA colour, each channel nominally 0 to 1.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;
    friend bool operator==(const Color&, const Color&) = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
};

// 8-bit-per-channel colour.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
    friend bool operator==(const Color32&, const Color32&) = default;
};

} // namespace engine
