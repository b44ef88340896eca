/*
 * Checks a list wrapper that is edited by position or by value and stored in JSON as an object
 * with one array field. Positions outside the list throw and leave it unchanged, while searching
 * for or removing an absent value only reports that through the result.
 */
#include "core/collections/SerializableList.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using List = TovixCore::SerializableList<std::string>;

std::vector<std::string> Items(const List& list) {
    return {list.begin(), list.end()};
}

TEST(SerializableListTest, EditsInPlaceInOrder) {
    List list;
    list.Add("a");
    list.Add("c");
    list.Insert(1, "b");
    // Inserting at a position equal to the count, here 3, appends.
    list.Insert(3, "a");
    list[3] = "d";
    EXPECT_EQ(Items(list), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(list.IndexOf("c"), 2);
    EXPECT_EQ(list.IndexOf("z"), -1);
    list.RemoveAt(0);
    EXPECT_EQ(list.Count(), 3);
    std::vector<std::string> target(4);
    // Three items from index 1 fill slots 1 to 3, and slot 0 keeps its empty string.
    list.CopyTo(target, 1);
    EXPECT_EQ(target, (std::vector<std::string>{"", "b", "c", "d"}));
}

TEST(SerializableListTest, RemoveTakesTheFirstOccurrenceAndIgnoresAnAbsentOne) {
    List list;
    for (const char* item : {"a", "b", "a"}) {
        list.Add(item);
    }
    EXPECT_FALSE(list.Remove("z"));
    EXPECT_EQ(Items(list), (std::vector<std::string>{"a", "b", "a"}));
    EXPECT_TRUE(list.Remove("a"));
    EXPECT_EQ(Items(list), (std::vector<std::string>{"b", "a"}));
}

TEST(SerializableListTest, PositionOutsideTheListFails) {
    List list;
    list.Add("a");
    // The const reference selects the const form of the index operator, so both forms are checked.
    const List& view = list;
    EXPECT_THROW(list[1], std::out_of_range);
    EXPECT_THROW(view[-1], std::out_of_range);
    // With one item, positions 0 and 1 accept an insert; 2 would leave a gap.
    EXPECT_THROW(list.Insert(2, "x"), std::out_of_range);
    EXPECT_THROW(list.Insert(-1, "x"), std::out_of_range);
    EXPECT_THROW(list.RemoveAt(1), std::out_of_range);
    std::vector<std::string> small(0);
    EXPECT_THROW(list.CopyTo(small, 0), std::out_of_range);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"a"}));
}

TEST(SerializableListTest, ReadsAndWritesJsonWithItsFieldName) {
    const auto list = engine::json::Json::parse(R"({"Entries_":["x","y"]})").get<List>();
    EXPECT_EQ(Items(list), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(engine::json::Json(list).dump(), R"({"Entries_":["x","y"]})");
}

} // namespace
