#pragma once

#include <cstdint>

namespace TovixCore {

// An inclusive range of integers. Derived classes may move the bounds without the order check.
class IntRange {
public:
    // Throws std::invalid_argument when min > max.
    IntRange(std::int32_t min, std::int32_t max);

    std::int32_t Min() const { return min; }
    std::int32_t Max() const { return max; }

    bool IsWithinRange(std::int32_t value) const;

protected:
    void SetMin(std::int32_t value) { min = value; }
    void SetMax(std::int32_t value) { max = value; }

private:
    std::int32_t min;
    std::int32_t max;
};

} // namespace TovixCore
