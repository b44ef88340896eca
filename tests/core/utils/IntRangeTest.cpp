/*
 * Checks a range of integers that includes both of its ends. The constructor refuses a minimum
 * above the maximum, while the setters opened up by the derived class do not check, so a range can
 * be turned around there.
 */
#include "core/utils/IntRange.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using TovixCore::IntRange;

// Derived classes may move the bounds without the order check.
class MovableRange : public IntRange {
public:
    using IntRange::IntRange;
    using IntRange::SetMax;
    using IntRange::SetMin;
};

TEST(IntRangeTest, BoundsAreInclusive) {
    const IntRange range(-2, 3);
    EXPECT_EQ(range.Min(), -2);
    EXPECT_EQ(range.Max(), 3);
    for (int value : {-2, 0, 3}) {
        EXPECT_TRUE(range.IsWithinRange(value)) << value;
    }
    for (int value : {-3, 4}) {
        EXPECT_FALSE(range.IsWithinRange(value)) << value;
    }
    // Equal bounds are allowed and leave a range of exactly one value.
    const IntRange single(3, 3);
    EXPECT_TRUE(single.IsWithinRange(3));
    EXPECT_FALSE(single.IsWithinRange(2));
    EXPECT_FALSE(single.IsWithinRange(4));
}

TEST(IntRangeTest, ReversedBoundsAreRefused) {
    try {
        IntRange range(4, 3);
        // Reached only if the constructor did not throw.
        FAIL() << "made " << range.Min();
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), "min must be less or equal than max");
    }
}

TEST(IntRangeTest, DerivedClassSetsBoundsUnchecked) {
    MovableRange range(0, 1);
    range.SetMin(5);
    EXPECT_EQ(range.Min(), 5);
    // The bounds are now 5 and 1, which no number can satisfy: 3 is below the minimum and above
    // the maximum.
    EXPECT_FALSE(range.IsWithinRange(3));
    range.SetMax(9);
    EXPECT_TRUE(range.IsWithinRange(7));
}

} // namespace
