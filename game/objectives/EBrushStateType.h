#pragma once

#include <cstdint>

namespace Havlora {

// A zone's state as two flags: bit 0 says the zone is the objective, bit 1 that the brush is in
// it. Max counts the states and is never one.
enum class EBrushStateType : std::int32_t {
    Normal = 0,
    Active = 1,
    Brushing = 2,
    Completing = 3,
    Max = 4,
};

inline constexpr std::int32_t ObjectiveBit = 1;
inline constexpr std::int32_t BrushBit = 2;

constexpr bool IsBrushState(EBrushStateType type) {
    auto value = static_cast<std::int32_t>(type);
    return value >= 0 && value < static_cast<std::int32_t>(EBrushStateType::Max);
}

// The state with one flag set or cleared, the other kept.
constexpr EBrushStateType WithFlag(EBrushStateType type, std::int32_t bit, bool set) {
    auto value = static_cast<std::int32_t>(type);
    return static_cast<EBrushStateType>(set ? (value | bit) : (value & ~bit));
}

constexpr bool HasFlag(EBrushStateType type, std::int32_t bit) {
    return (static_cast<std::int32_t>(type) & bit) != 0;
}

} // namespace Havlora
