#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "core/utils/IntRange.h"

namespace engine {
class Random;
}

namespace TovixApp {

// Draws and checks the multiplications of the grown-up gate.
class MultiplicationChecker {
public:
    MultiplicationChecker() = delete;

    struct Operands {
        std::int32_t Left = 0;
        std::int32_t Right = 0;

        friend bool operator==(const Operands&, const Operands&) = default;
        // "Left x Right".
        std::string ToString() const;
        // 8993 + 23 * Left + Right, wrapping in 32 bits.
        std::int32_t Hash() const;
        friend std::ostream& operator<<(std::ostream& out, const Operands& operands) {
            return out << operands.ToString();
        }
    };

    // Both operands drawn uniformly from the range, Left first. A range of fewer than two values
    // is std::invalid_argument. Without a generator a fresh one is seeded from the system.
    static Operands Generate(const TovixCore::IntRange& range, engine::Random* random = nullptr);
    // Whether `result` is the product; the product is exact whatever the operands.
    static bool Solve(const Operands& operands, std::int32_t result);
    // Draws until the pair differs from `previous` in at least one operand.
    static Operands GenerateDifferentOperands(const Operands& previous, const TovixCore::IntRange& range,
                                              engine::Random* random = nullptr);
};

} // namespace TovixApp

template <>
struct std::hash<TovixApp::MultiplicationChecker::Operands> {
    std::size_t operator()(const TovixApp::MultiplicationChecker::Operands& operands) const noexcept {
        return static_cast<std::size_t>(operands.Hash());
    }
};
