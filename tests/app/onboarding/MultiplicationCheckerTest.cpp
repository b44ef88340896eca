// The gate's multiplications: the pair's equality, text and hash, the check of an answer, and the
// draws, which stay in their range and never give the same pair twice in a row.

#include "app/onboarding/MultiplicationChecker.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <stdexcept>
#include <unordered_set>
#include <utility>

#include "engine/core/Random.h"

namespace {

using TovixApp::MultiplicationChecker;
using Operands = MultiplicationChecker::Operands;
using TovixCore::IntRange;

constexpr std::int32_t largest = std::numeric_limits<std::int32_t>::max();

TEST(MultiplicationCheckerOperandsTest, EqualOnlyWhenBothOperandsAre) {
    EXPECT_EQ((Operands{7, 8}), (Operands{7, 8}));
    // The same product is not enough: 7 x 8 and 8 x 7 are different pairs.
    EXPECT_NE((Operands{7, 8}), (Operands{8, 7}));
    EXPECT_NE((Operands{7, 8}), (Operands{7, 9}));
    EXPECT_NE((Operands{7, 8}), (Operands{6, 8}));
}

TEST(MultiplicationCheckerOperandsTest, TextIsLeftTimesRight) {
    EXPECT_EQ((Operands{7, 8}).ToString(), "7 x 8");
    EXPECT_EQ((Operands{-3, 12}).ToString(), "-3 x 12");
}

TEST(MultiplicationCheckerOperandsTest, HashIsTheOffsetPlusTwentyThreeLeftsPlusRightAndWraps) {
    // Zero operands leave the bare offset. For 7 x 8 the hash is 8993 + 161 + 8 = 9162, and a left
    // of -1 takes 23 away, giving 8970.
    EXPECT_EQ((Operands{0, 0}).Hash(), 8993);
    EXPECT_EQ((Operands{7, 8}).Hash(), 8993 + 23 * 7 + 8);
    EXPECT_EQ((Operands{-1, 0}).Hash(), 8970);
    // 24 * (2^31 - 1) + 8993 is 12 * 2^32 + 8969.
    EXPECT_EQ((Operands{largest, largest}).Hash(), 8969);
    // A swapped pair is another key of a hashed set.
    const std::unordered_set<Operands> seen{{3, 4}, {4, 3}, {3, 4}};
    EXPECT_EQ(seen.size(), 2u);
}

TEST(MultiplicationCheckerTest, SolveAcceptsOnlyTheExactProduct) {
    struct Case {
        Operands operands;
        std::int32_t result;
        bool right;
    };
    // The wrong answers include the right digits swapped, 65 for 56 and 18 for 81. 65536 x 65536
    // is 2^32, so the product has to be formed in more than 32 bits.
    const Case cases[] = {
        {{7, 8}, 56, true},         {{7, 8}, 65, false}, {{8, 7}, 56, true},  {{7, 8}, 0, false},
        {{2, 2}, 4, true},          {{9, 9}, 81, true},  {{9, 9}, 18, false}, {{-3, 4}, -12, true},
        {{65536, 65536}, 0, false}, // wrapped in 32 bits this product would read as 0
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MultiplicationChecker::Solve(c.operands, c.result), c.right)
            << c.operands << " = " << c.result;
    }
}

TEST(MultiplicationCheckerTest, GenerateRefusesARangeOfOneValue) {
    // A try block and not EXPECT_THROW, because the message is compared too. FAIL ends the test if
    // nothing is thrown.
    try {
        MultiplicationChecker::Generate(IntRange(5, 5));
        FAIL() << "a range of one value was accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "The range must be a valid one (min < max) to generate operands.");
    }
    engine::Random random(1);
    // In 5..5 the only pair is 5 x 5, so no different one exists and the call must refuse, not go
    // on drawing.
    EXPECT_THROW(MultiplicationChecker::GenerateDifferentOperands({5, 5}, IntRange(5, 5), &random),
                 std::invalid_argument);
}

TEST(MultiplicationCheckerTest, GenerateStaysInItsRangeAndReachesEveryValueOnBothSides) {
    const IntRange range(2, 9);
    std::set<std::int32_t> lefts;
    std::set<std::int32_t> rights;
    // The seeds are fixed, so a run gives the same pairs each time. Left and right are gathered
    // apart: a side that misses an end of 2..9 shows in its own set.
    for (std::uint32_t seed = 0; seed < 500; ++seed) {
        engine::Random random(seed);
        const Operands drawn = MultiplicationChecker::Generate(range, &random);
        ASSERT_TRUE(range.IsWithinRange(drawn.Left)) << drawn << " seed " << seed;
        ASSERT_TRUE(range.IsWithinRange(drawn.Right)) << drawn << " seed " << seed;
        lefts.insert(drawn.Left);
        rights.insert(drawn.Right);
    }
    const std::set<std::int32_t> all{2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_EQ(lefts, all);
    EXPECT_EQ(rights, all);
}

TEST(MultiplicationCheckerTest, TheSameSeedDrawsTheSamePairs) {
    engine::Random first(42);
    engine::Random second(42);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(MultiplicationChecker::Generate(IntRange(2, 9), &first),
                  MultiplicationChecker::Generate(IntRange(2, 9), &second));
    }
}

TEST(MultiplicationCheckerTest, WithoutAGeneratorAFreshOneDraws) {
    // No seed is given here, so the values cannot be foretold; only the range and the difference
    // from the previous pair are checked.
    for (int i = 0; i < 50; ++i) {
        const Operands drawn = MultiplicationChecker::Generate(IntRange(2, 9));
        EXPECT_TRUE(IntRange(2, 9).IsWithinRange(drawn.Left));
        EXPECT_TRUE(IntRange(2, 9).IsWithinRange(drawn.Right));
        EXPECT_NE(MultiplicationChecker::GenerateDifferentOperands(drawn, IntRange(2, 9)), drawn);
    }
}

TEST(MultiplicationCheckerTest, TheWidestRangeDrawsWithoutOverflow) {
    engine::Random random(7);
    // From the smallest to the largest value there are 2^32 numbers, one more than an unsigned
    // 32-bit count can hold, so a width computed in that size would overflow.
    const IntRange widest(std::numeric_limits<std::int32_t>::min(), largest);
    const Operands drawn = MultiplicationChecker::Generate(widest, &random);
    EXPECT_NE(MultiplicationChecker::GenerateDifferentOperands(drawn, widest, &random), drawn);
}

TEST(MultiplicationCheckerTest, ADifferentPairNeverRepeatsThePreviousOneAndStaysInRange) {
    struct Case {
        IntRange range;
        Operands previous;
    };
    // The smallest ranges leave the fewest other pairs, so a repeat would show there first.
    const Case cases[] = {{IntRange(2, 9), {7, 8}}, {IntRange(2, 3), {2, 2}}, {IntRange(0, 1), {1, 0}}};
    for (const Case& c : cases) {
        // Each range starts again from seed 3, so a failing row does not depend on the rows before
        // it.
        engine::Random random(3);
        Operands previous = c.previous;
        // In 2..3 there are 4 pairs, 3 of them allowed. Each draw becomes the pair to avoid in the
        // next, so the 300 draws do not test one starting pair alone.
        for (int i = 0; i < 300; ++i) {
            const Operands next =
                MultiplicationChecker::GenerateDifferentOperands(previous, c.range, &random);
            ASSERT_NE(next, previous);
            ASSERT_TRUE(c.range.IsWithinRange(next.Left) && c.range.IsWithinRange(next.Right)) << next;
            previous = next;
        }
    }
}

TEST(MultiplicationCheckerTest, ASwappedPairCountsAsDifferent) {
    // From 4 x 3 in 3..4 the other pairs are 3 x 3, 3 x 4 and 4 x 4: the swap must come up.
    bool swapped = false;
    // One draw may give any of the three, so seeds are tried until the swap appears; 100 without
    // it fail the test.
    for (std::uint32_t seed = 0; seed < 100 && !swapped; ++seed) {
        engine::Random random(seed);
        swapped = MultiplicationChecker::GenerateDifferentOperands({4, 3}, IntRange(3, 4), &random) ==
                  Operands{3, 4};
    }
    EXPECT_TRUE(swapped);
}

} // namespace
