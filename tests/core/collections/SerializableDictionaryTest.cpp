/*
 * Checks a dictionary kept as two parallel lists, where the key and the value at one index belong
 * together. Add does not look for an existing key, so repeated keys can be stored and lookups take
 * the first. Keys() and Values() hand out the lists themselves, which lets a caller put them out
 * of step.
 */
#include "core/collections/SerializableDictionary.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Map = TovixCore::SerializableDictionary<std::string, int>;

TEST(SerializableDictionaryTest, RepeatedKeyActsOnTheFirstOccurrence) {
    Map map;
    map.Add("k", 1);
    map.Add("k", 2);
    EXPECT_EQ(map.Count(), 2);
    EXPECT_EQ(map["k"], 1);
    // Removes index 0 from both lists, which leaves the second k with its value 2.
    map.Remove("k");
    EXPECT_EQ(map.Keys(), (std::vector<std::string>{"k"}));
    EXPECT_EQ(map.Values(), (std::vector<int>{2}));
    map.Set("k", 3);
    EXPECT_EQ(map["k"], 3);
}

TEST(SerializableDictionaryTest, MissingKeyFailsAndChangesNothing) {
    Map map;
    map.Add("a", 1);
    // Set only replaces the value of a present key; it never adds one.
    EXPECT_THROW(map.Set("z", 2), std::out_of_range);
    EXPECT_THROW(map["z"], std::out_of_range);
    EXPECT_THROW(map.Remove("z"), std::out_of_range);
    EXPECT_FALSE(map.ContainsKey("z"));
    EXPECT_EQ(map.Keys(), (std::vector<std::string>{"a"}));
    EXPECT_EQ(map.Values(), (std::vector<int>{1}));
}

TEST(SerializableDictionaryTest, HandEditedListsWithoutAValueFailOnReadAndRemove) {
    Map map;
    map.Keys() = {"a", "b"};
    map.Values() = {1};
    EXPECT_EQ(map["a"], 1);
    EXPECT_THROW(map["b"], std::out_of_range);
    // The key b is at index 1 while the only value is at index 0. Removal must notice this before
    // erasing the key, since both keys are still counted afterwards.
    EXPECT_THROW(map.Remove("b"), std::out_of_range);
    EXPECT_EQ(map.Count(), 2);
}

TEST(SerializableDictionaryTest, CopyToCopiesValuesAndEnumerationYieldsKeys) {
    Map map;
    map.Add("a", 1);
    map.Add("b", 2);
    std::vector<int> target(4, 0);
    map.CopyTo(target, 1);
    EXPECT_EQ(target, (std::vector<int>{0, 1, 2, 0}));
    // Two values starting at index 3 would need index 4, past the end of a target of four.
    EXPECT_THROW(map.CopyTo(target, 3), std::out_of_range);
    EXPECT_THROW(map.CopyTo(target, -1), std::out_of_range);

    std::vector<std::string> keys;
    for (const auto& key : map) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b"}));
}

TEST(SerializableDictionaryTest, KeysAndValuesAreTheLiveLists) {
    Map map;
    map.Add("a", 1);
    map.Values()[0] = 5;
    // Renaming the key in place keeps its index, so the value 5 is now found under b.
    map.Keys()[0] = "b";
    EXPECT_EQ(map["b"], 5);
    map.Clear();
    EXPECT_EQ(map.Count(), 0);
    EXPECT_TRUE(map.Values().empty());
}

TEST(SerializableDictionaryTest, ReadsAndWritesJsonWithItsFieldNames) {
    const auto map = engine::json::Json::parse(R"({"_Keys":["a","b"],"_Values":[1,2]})").get<Map>();
    EXPECT_EQ(map["b"], 2);
    EXPECT_EQ(engine::json::Json(map).dump(), R"({"_Keys":["a","b"],"_Values":[1,2]})");
}

} // namespace
