/*
 * Checks a reader that takes a JSON text and a list of names and returns one vector of floats for
 * each name, or an error string. The wanted names stay the same throughout, while the texts vary
 * in order, content and depth. Within a test one reader serves several texts in a row, so anything
 * left over from an earlier text, a refused one included, would show in a later result.
 */
#include "engine/json/FloatArrays.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// Results follow this order and not the text's: index 0 holds points and index 1 rotation, even
// where the text writes rotation first.
constexpr std::string_view kNames[] = {"points", "rotation"};

TEST(FloatArraysReaderTest, ReadsTheNamedArraysInTheirOrderAndSkipsTheRest) {
    engine::json::FloatArraysReader reader;
    const auto read = reader.Read(
        R"({"rotation":[0, -1.5, 2e3],"other":{"x":[true]},"points":[0.25],"points":[1, 2]})", kNames);
    ASSERT_TRUE(read) << read.error();
    // A repeated member counts as its last.
    EXPECT_EQ(*read, (std::vector<std::vector<float>>{{1, 2}, {0, -1.5f, 2000}}));
    // The reader keeps nothing of one text for the next.
    const auto again = reader.Read(R"({"points":[],"rotation":[3]})", kNames);
    ASSERT_TRUE(again) << again.error();
    EXPECT_EQ(*again, (std::vector<std::vector<float>>{{}, {3}}));
}

TEST(FloatArraysReaderTest, AnythingElseIsRefusedWithItsReason) {
    struct Row {
        const char* text;
        const char* reason; // the start of it
    };
    // The row with 1e39 is valid JSON, but the number lies beyond the largest float, about 3.4e38,
    // so it is refused instead of turning into infinity.
    const Row rows[] = {
        {"", "not valid JSON"},
        {"not json", "not valid JSON"},
        {R"({"points":[1,2)", "not valid JSON"},
        {R"({"points":[1],"rotation":[2]} [])", "not valid JSON"},
        {"[1,2]", "JSON text is not an object"},
        {R"({"points":"many","rotation":[]})", "'points' is not an array of numbers"},
        {R"({"points":[1,"2"],"rotation":[]})", "'points' holds a value that is not a number"},
        {R"({"points":[1e39],"rotation":[]})", "'points' holds"},
        {R"({"points":[1]})", "missing key 'rotation'"},
    };
    engine::json::FloatArraysReader reader;
    for (const Row& row : rows) {
        const auto read = reader.Read(row.text, kNames);
        ASSERT_FALSE(read) << row.text;
        EXPECT_TRUE(read.error().starts_with(row.reason)) << row.text << ": " << read.error();
    }
}

TEST(FloatArraysReaderTest, TextNestedDeeperThanTheBoundIsRefused) {
    // The outer object is itself one level, so depth - 1 brackets inside it make the text exactly
    // depth levels deep: 64 needs 63.
    auto withOther = [](std::size_t depth) {
        return R"({"points":[1],"rotation":[2],"other":)" + std::string(depth - 1, '[') +
               std::string(depth - 1, ']') + "}";
    };
    engine::json::FloatArraysReader reader;
    const auto atBound = reader.Read(withOther(engine::json::maxDepth), kNames);
    EXPECT_TRUE(atBound) << atBound.error();
    for (std::size_t depth : {engine::json::maxDepth + 1, std::size_t{100'000}}) {
        const auto read = reader.Read(withOther(depth), kNames);
        ASSERT_FALSE(read) << depth;
        EXPECT_EQ(read.error(), "nested deeper than 64 levels");
    }
    // The bound holds after the parser has grown for a long text.
    EXPECT_FALSE(reader.Read(withOther(engine::json::maxDepth + 1), kNames));
}

} // namespace
