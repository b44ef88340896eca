/*
 * Refuses reversed bounds at construction; equal bounds pass and give a range holding one value,
 * since both ends count.
 */
#include "core/utils/IntRange.h"

#include <stdexcept>

namespace TovixCore {

IntRange::IntRange(std::int32_t min, std::int32_t max) : min(min), max(max) {
    if (min > max) {
        throw std::invalid_argument("min must be less or equal than max");
    }
}

bool IntRange::IsWithinRange(std::int32_t value) const {
    return min <= value && value <= max;
}

} // namespace TovixCore
