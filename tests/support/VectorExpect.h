#pragma once

#include <gtest/gtest.h>

#include "engine/math/Vector.h"

namespace test_support {

// Each coordinate within the tolerance, reported one by one.
inline void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected,
                       float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace test_support
