/*
 * Checks the dictionary's behaviour through two maps that differ in what Content() returns. One
 * hands out its own vector, so changes last; the other hands out a fresh copy, so they are lost
 * without an error. Lookups take the first matching entry in list order, a missing key is ignored
 * on Set but throws on operator[], and Keys, Values and the typed loop give copies rather than
 * views.
 */
#include "core/collections/ScriptableDictionary.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using TovixCore::ScriptableDictionary;

// Works on its own entries, so writes stay.
template <class K, class V>
class LiveMap : public ScriptableDictionary<K, V> {
public:
    using Entry = typename ScriptableDictionary<K, V>::Entry;
    explicit LiveMap(std::vector<Entry> entries = {}) : content(std::move(entries)) {}
    std::vector<Entry>& Content() override { return content; }
    std::vector<Entry> content;
};

// Hands out a fresh copy of its entries on every call, like the app's read-only maps.
class CopyingMap : public ScriptableDictionary<std::string, int> {
public:
    explicit CopyingMap(std::vector<Entry> entries) : content(std::move(entries)) {}
    std::vector<Entry>& Content() override {
        // The scratch vector is refilled on every call, so a change made through the returned
        // reference lasts only until the next call. It is a member because the reference must stay
        // valid after the return.
        scratch_ = content;
        return scratch_;
    }
    std::vector<Entry> content;

private:
    std::vector<Entry> scratch_;
};

using Map = LiveMap<std::string, int>;
using Pairs = std::vector<std::pair<std::string, int>>;

Pairs Enumerate(Map& map) {
    Pairs pairs;
    for (const auto& pair : map) {
        pairs.push_back(pair);
    }
    return pairs;
}

TEST(ScriptableDictionaryTest, ReadsAndWritesPresentKeysInEntryOrder) {
    Map map({{"b", 2}, {"a", 1}});
    EXPECT_EQ(map["a"], 1);
    map.Set("a", 10);
    map.Add("c", 3);
    // Adding a key alone gives it the value type's default, here 0.
    map.Add("d");
    EXPECT_EQ(map.Count(), 4);
    // Setting an existing key keeps its place, and new keys go to the end.
    EXPECT_EQ(map.Keys(), (std::vector<std::string>{"b", "a", "c", "d"}));
    EXPECT_EQ(map.Values(), (std::vector<int>{2, 10, 3, 0}));
    EXPECT_EQ(Enumerate(map), (Pairs{{"b", 2}, {"a", 10}, {"c", 3}, {"d", 0}}));
    int index = 0;
    EXPECT_TRUE(map.TryGetIndex("c", index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(map.TryGetIndex("z", index));
    // A failed search overwrites the index, here the 2 left by the search before it, with -1.
    EXPECT_EQ(index, -1);
    EXPECT_FALSE(map.IsReadOnly());
    map.Clear();
    EXPECT_EQ(map.Count(), 0);
}

TEST(ScriptableDictionaryTest, MissingKeyIsIgnoredOnSetAndFailsOnGet) {
    Map map({{"a", 1}});
    map.Set("z", 5);
    EXPECT_EQ(map.Count(), 1);
    EXPECT_FALSE(map.TrySetValue("z", 5));
    EXPECT_THROW(map["z"], TovixCore::KeyNotFoundError);
    // The same error can be caught as std::out_of_range, so callers need not know the dictionary's
    // own type.
    EXPECT_THROW(map["z"], std::out_of_range);
    int value = 7;
    EXPECT_FALSE(map.TryGetValue("z", value));
    // A failed lookup resets the output to the default value; the 7 does not survive.
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(map.ContainsKey("z"));
    EXPECT_FALSE(map.Remove(std::string("z")));
}

TEST(ScriptableDictionaryTest, AddOfAPresentKeyKeepsTheOldValue) {
    Map map({{"a", 1}});
    map.Add("a", 2);
    map.Add(std::pair<std::string, int>("a", 3));
    // Adding the key alone does not reset a present value to 0 either.
    map.Add("a");
    EXPECT_EQ(map.Count(), 1);
    EXPECT_EQ(map["a"], 1);
}

TEST(ScriptableDictionaryTest, DuplicateKeysActOnTheFirstEntry) {
    Map map({{"A", 1}, {"A", 2}});
    EXPECT_EQ(map["A"], 1);
    map.Set("A", 5);
    EXPECT_EQ(map.content[0].Value(), 5);
    EXPECT_EQ(map.content[1].Value(), 2);
    // Removal takes only the first of the two entries, so the second, still holding 2, becomes the
    // one that lookups find.
    EXPECT_TRUE(map.Remove(std::string("A")));
    EXPECT_EQ(map.Count(), 1);
    EXPECT_EQ(map["A"], 2);
}

TEST(ScriptableDictionaryTest, PairOperationsCompareTheValue) {
    Map map({{"A", 1}});
    EXPECT_FALSE(map.Contains({"A", 3}));
    // Removing by pair needs both parts to match; with the stored value at 1, the pair with 3
    // leaves the entry alone.
    EXPECT_FALSE(map.Remove(std::pair<std::string, int>("A", 3)));
    EXPECT_EQ(map.Count(), 1);
    EXPECT_TRUE(map.Contains({"A", 1}));
    EXPECT_TRUE(map.Remove(std::pair<std::string, int>("A", 1)));
    EXPECT_EQ(map.Count(), 0);
}

TEST(ScriptableDictionaryTest, CopiesDoNotWriteThrough) {
    Map map({{"a", 1}, {"b", 2}});
    auto keys = map.Keys();
    keys.push_back("c");
    keys[0] = "x";
    auto values = map.Values();
    values[0] = 99;
    EXPECT_EQ(map.Keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(map["a"], 1);

    // The typed enumeration walks the pairs as they were when it began.
    Pairs seen;
    for (const auto& pair : map) {
        seen.push_back(pair);
        // Clearing inside the loop would break iteration over the live entries. Both pairs are
        // still seen because the loop walks its own copy.
        map.Clear();
    }
    EXPECT_EQ(seen, (Pairs{{"a", 1}, {"b", 2}}));
}

TEST(ScriptableDictionaryTest, UntypedEnumerationYieldsTheEntryRecordsThemselves) {
    Map map({{"a", 1}});
    for (auto& entry : map.Entries()) {
        // Unlike the typed loop, this one yields references to the stored records, so the new
        // value reaches the map.
        entry.SetValue(4);
    }
    EXPECT_EQ(map["a"], 4);
}

TEST(ScriptableDictionaryTest, CopyToIsNotImplemented) {
    Map map({{"a", 1}});
    std::vector<std::pair<std::string, int>> target(2);
    EXPECT_THROW(map.CopyTo(target, 0), TovixCore::NotImplementedError);
}

TEST(ScriptableDictionaryTest, MapHandingOutCopiesKeepsItsStoredEntries) {
    CopyingMap map({{"a", 1}});
    map.Set("a", 2);
    map.Add("b", 3);
    // True only means that the key was found in the copy handed out for this call; the stored
    // entry remains.
    EXPECT_TRUE(map.Remove(std::string("a")));
    map.Clear();
    EXPECT_EQ(map.Count(), 1);
    EXPECT_EQ(map["a"], 1);
    EXPECT_FALSE(map.ContainsKey("b"));
}

TEST(ScriptableDictionaryTest, NullPointerKeyIsRefused) {
    auto lamp = std::make_shared<int>(1);
    LiveMap<std::shared_ptr<int>, int> map({{lamp, 1}});
    try {
        // The typed null pointer selects the overload that removes by key. The refusal must come
        // before any change, as the count below confirms.
        map.Remove(std::shared_ptr<int>());
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("key"), std::string::npos);
    }
    EXPECT_THROW(map.ContainsKey(nullptr), std::invalid_argument);
    EXPECT_EQ(map.Count(), 1);
    EXPECT_EQ(map[lamp], 1);

    // Keys are compared by identity of the pointer, not by what it points to.
    EXPECT_FALSE(map.ContainsKey(std::make_shared<int>(1)));

    int target = 0;
    LiveMap<const int*, int> raw({{&target, 5}});
    // Raw pointer keys get the same null check as shared pointers.
    EXPECT_THROW(raw.Remove(static_cast<const int*>(nullptr)), std::invalid_argument);
    EXPECT_EQ(raw[&target], 5);
}

TEST(ScriptableDictionaryTest, EntriesReadAndWriteAsJsonRecords) {
    using Entry = TovixCore::ScriptableDictionaryEntry<std::string, int>;
    const auto json = engine::json::Json::parse(R"([{"key":"a","value":1},{"key":"b"}])");
    const auto entries = json.get<std::vector<Entry>>();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Key(), "a");
    EXPECT_EQ(entries[0].Value(), 1);
    // A record without a value field reads as the default value instead of failing.
    EXPECT_EQ(entries[1].Value(), 0);
    EXPECT_EQ(engine::json::Json(entries[0]).dump(), R"({"key":"a","value":1})");
}

} // namespace
