/*
 * Tests random picks from a list and the making of a shuffled sequence of indices. The picks take
 * their generator from the caller, so a fixed seed makes each run repeat the same draws. One
 * overload also reports the chosen index and can leave out one position.
 */
#include "core/utils/ListExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using TovixCore::ListExtensions;

TEST(ListExtensionsTest, RandomItemComesFromTheListAndCoversIt) {
    engine::Random random(7);
    const std::vector<std::string> list{"a", "b", "c"};
    std::set<std::string> seen;
    // With three items, 200 draws make it practically certain that each one turns up, and the
    // fixed seed keeps the outcome the same on each run.
    for (int i = 0; i < 200; ++i) {
        seen.insert(ListExtensions::GetRandomItem(list, random));
    }
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));
}

TEST(ListExtensionsTest, SameSeedGivesTheSamePicks) {
    const std::vector<int> list{1, 2, 3, 4, 5, 6};
    engine::Random first(42);
    engine::Random second(42);
    for (int i = 0; i < 20; ++i) {
        // Each generator advances by one pick per round, so the two stay in step whichever call is
        // evaluated first.
        EXPECT_EQ(ListExtensions::GetRandomItem(list, first), ListExtensions::GetRandomItem(list, second));
    }
}

TEST(ListExtensionsTest, EmptyListIsOutOfRange) {
    engine::Random random;
    const std::vector<int> empty;
    int index = 5;
    EXPECT_THROW(ListExtensions::GetRandomItem(empty, random), std::out_of_range);
    // An ignored index of -1 matches no position, so the exception is due to the empty list alone.
    EXPECT_THROW(ListExtensions::GetRandomItem(empty, index, -1, random), std::out_of_range);
}

TEST(ListExtensionsTest, IgnoredIndexIsNeverReturnedAndTheIndexIsReported) {
    engine::Random random(3);
    const std::vector<std::string> list{"x", "y", "z"};
    std::set<int> indices;
    for (int i = 0; i < 200; ++i) {
        int index = -1;
        const std::string& item = ListExtensions::GetRandomItem(list, index, 1, random);
        // Checked with ASSERT before the index is used to read the list.
        ASSERT_NE(index, 1);
        ASSERT_EQ(item, list[static_cast<std::size_t>(index)]);
        indices.insert(index);
    }
    EXPECT_EQ(indices, (std::set<int>{0, 2}));
}

// Leaving out the only item would leave nothing to pick, so the wish to ignore it gives way.
TEST(ListExtensionsTest, SingleItemThatIsIgnoredIsStillReturned) {
    engine::Random random;
    const std::vector<std::string> list{"only"};
    int index = -1;
    EXPECT_EQ(ListExtensions::GetRandomItem(list, index, 0, random), "only");
    EXPECT_EQ(index, 0);
}

TEST(ListExtensionsTest, RandomSequenceIsAPermutation) {
    for (int count : {0, 1, 2, 5, 50}) {
        // The old contents must be dropped, not appended to; with a count of 0 the list ends up
        // empty.
        std::vector<int> list{9, 9, 9};
        ListExtensions::GenerateRandomSequence(list, count);
        // Sorted, a permutation of 0 to count - 1 is exactly the row 0, 1, 2 and so on, so a
        // missing or repeated number shows up.
        std::vector<int> sorted = list;
        std::sort(sorted.begin(), sorted.end());
        std::vector<int> expected(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            expected[static_cast<std::size_t>(i)] = i;
        }
        EXPECT_EQ(sorted, expected) << count;
    }
}

} // namespace
