#include "app/onboarding/MultiplicationChecker.h"

#include <cstdint>
#include <random>
#include <stdexcept>

#include "engine/core/Random.h"

namespace TovixApp {

namespace {

std::int32_t Draw(const TovixCore::IntRange& range, std::mt19937& generator) {
    // The distribution takes the bounds as they are, so a range up to the largest int is drawn
    // without overflowing a max + 1.
    return std::uniform_int_distribution<std::int32_t>(range.Min(), range.Max())(generator);
}

} // namespace

std::string MultiplicationChecker::Operands::ToString() const {
    return std::to_string(Left) + " x " + std::to_string(Right);
}

std::int32_t MultiplicationChecker::Operands::Hash() const {
    const std::uint32_t hash =
        8993u + 23u * static_cast<std::uint32_t>(Left) + static_cast<std::uint32_t>(Right);
    return static_cast<std::int32_t>(hash);
}

MultiplicationChecker::Operands MultiplicationChecker::Generate(const TovixCore::IntRange& range,
                                                                engine::Random* random) {
    if (range.Min() >= range.Max()) {
        throw std::invalid_argument("The range must be a valid one (min < max) to generate operands.");
    }
    if (random == nullptr) {
        engine::Random fresh(std::random_device{}());
        return Generate(range, &fresh);
    }
    Operands operands;
    operands.Left = Draw(range, random->Generator());
    operands.Right = Draw(range, random->Generator());
    return operands;
}

bool MultiplicationChecker::Solve(const Operands& operands, std::int32_t result) {
    return static_cast<std::int64_t>(operands.Left) * operands.Right == result;
}

MultiplicationChecker::Operands
MultiplicationChecker::GenerateDifferentOperands(const Operands& previous, const TovixCore::IntRange& range,
                                                 engine::Random* random) {
    if (random == nullptr) {
        engine::Random fresh(std::random_device{}());
        return GenerateDifferentOperands(previous, range, &fresh);
    }
    // A range of two values or more holds at least four pairs, so this ends.
    Operands drawn = Generate(range, random);
    while (drawn == previous) {
        drawn = Generate(range, random);
    }
    return drawn;
}

} // namespace TovixApp
