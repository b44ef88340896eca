/*
 * Exercises reading and writing structs as JSON, merging documents, and the bound on nesting.
 * TOVIX_JSON_RECORD ties a struct to its listed members; ToJson then writes the struct, while
 * FromJson and TryFromJson read it, the former throwing JsonError and the latter returning the
 * record or a reason. MergeUnion works on parsed documents and changes its first argument in
 * place. Parse and both record readers keep to the same depth bound, so a text nested too deeply
 * fails alike through each of them.
 */
#include "engine/json/Json.h"
#include "engine/json/JsonMerge.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using engine::json::Json;
using engine::json::JsonError;

// The defaults of name, age and height are neither empty nor zero, so a test can tell a member
// that was left alone from one overwritten with a blank value.
struct Child {
    std::string name = "guest";
    int age = 3;
    std::vector<std::string> toys;
    double height = 1.0;
};
TOVIX_JSON_RECORD(Child, name, age, toys, height)

TEST(JsonRecordTest, WritesDeclaredNamesAndReadsThemBack) {
    Child child{"Ana \"Li\" \u00e9\u4e2d", 7, {"car", ""}, 1.25};
    const std::string text = engine::json::ToJson(child);
    // Comparing parsed values leaves the writer free in its spacing, key order and escaping of é;
    // only the content has to match.
    EXPECT_EQ(Json::parse(text),
              Json::parse(R"({"name":"Ana \"Li\" é中","age":7,"toys":["car",""],"height":1.25})"));

    const Child back = engine::json::FromJson<Child>(text);
    EXPECT_EQ(back.name, child.name);
    EXPECT_EQ(back.age, 7);
    EXPECT_EQ(back.toys, child.toys);
    EXPECT_DOUBLE_EQ(back.height, 1.25);
}

TEST(JsonRecordTest, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    const Child child = engine::json::FromJson<Child>(R"({"age": 9, "pet": {"kind": "cat"}, "Name": "x"})");
    EXPECT_EQ(child.age, 9);
    EXPECT_EQ(child.name, "guest"); // keys are case-sensitive
    EXPECT_TRUE(child.toys.empty());
    EXPECT_DOUBLE_EQ(child.height, 1.0);

    const Child empty = engine::json::FromJson<Child>("{}");
    EXPECT_EQ(empty.name, "guest");
    EXPECT_EQ(empty.age, 3);
}

TEST(JsonRecordTest, TextThatIsNotAnObjectOfTheShapeRaisesJsonError) {
    // Three kinds of failure are mixed here: text that does not parse, valid JSON whose top level
    // is no object, and objects with a member of the wrong type. Callers need to catch just one
    // exception type for them. An explicit null is refused, unlike a missing key, which keeps the
    // default.
    const std::vector<std::string> texts = {
        "",
        "not json",
        R"({"age": 1)",
        "[1, 2]",
        R"("text")",
        "42",
        "null",
        R"({"age": "ten"})",
        R"({"age": null})",
        R"({"toys": "car"})",
        R"({"toys": [1]})",
        R"({"name": 5})",
        R"({"height": true})",
    };
    for (const std::string& text : texts) {
        EXPECT_THROW(engine::json::FromJson<Child>(text), JsonError) << text;
    }
}

// One merge: patch goes into target, and the result must equal expected as a value. The name
// appears only in a failure message.
struct MergeCase {
    const char* name;
    const char* target;
    const char* patch;
    const char* expected;
};

TEST(JsonMergeTest, MergesObjectsByKeyArraysAsUnionAndReplacesTheRest) {
    // The rule depends on the two kinds that meet: objects merge key by key, arrays append the
    // patch items not yet present, and other pairs take the patch's value. With [3,1,2] and
    // [2,4,1,5], 2 and 1 are found, so 4 and 5 are appended. Items are looked up in the growing
    // result, which is why [1,1,2,1] into [] gives [1,2].
    const std::vector<MergeCase> cases = {
        {"new keys are added", R"({"a":1})", R"({"b":2})", R"({"a":1,"b":2})"},
        {"scalars are replaced", R"({"a":1,"b":"x"})", R"({"a":2,"b":"y"})", R"({"a":2,"b":"y"})"},
        {"keys missing from patch stay", R"({"a":1,"b":2})", R"({})", R"({"a":1,"b":2})"},
        {"nested objects merge", R"({"o":{"a":1,"b":{"c":1}}})", R"({"o":{"b":{"d":2}}})",
         R"({"o":{"a":1,"b":{"c":1,"d":2}}})"},
        {"arrays keep order and append new items", R"([3,1,2])", R"([2,4,1,5])", R"([3,1,2,4,5])"},
        {"arrays nested in objects", R"({"l":["a"]})", R"({"l":["b","a"]})", R"({"l":["a","b"]})"},
        {"array items compared as whole values", R"([{"id":1,"n":"x"}])",
         R"([{"id":1,"n":"x"},{"id":1,"n":"y"}])", R"([{"id":1,"n":"x"},{"id":1,"n":"y"}])"},
        {"equal objects match whatever the key order", R"([{"a":1,"b":2}])", R"([{"b":2,"a":1}])",
         R"([{"a":1,"b":2}])"},
        {"duplicates in patch are added once", R"([])", R"([1,1,2,1])", R"([1,2])"},
        {"duplicates already in target stay", R"([1,1])", R"([1])", R"([1,1])"},
        {"empty patch array keeps target", R"([1,2])", R"([])", R"([1,2])"},
        {"nested arrays are items, not merged", R"([[1]])", R"([[1,2]])", R"([[1],[1,2]])"},
        {"string and number are different items", R"(["1"])", R"([1])", R"(["1",1])"},
        {"array replaces a non-array", R"({"l":5})", R"({"l":[1]})", R"({"l":[1]})"},
        {"non-array replaces an array", R"({"l":[1]})", R"({"l":"none"})", R"({"l":"none"})"},
        {"object replaces a scalar", R"({"o":1})", R"({"o":{"a":1}})", R"({"o":{"a":1}})"},
        {"scalar replaces an object", R"({"o":{"a":1}})", R"({"o":true})", R"({"o":true})"},
        {"null in patch replaces", R"({"a":1})", R"({"a":null})", R"({"a":null})"},
        {"object patch over null target", R"(null)", R"({"a":[1]})", R"({"a":[1]})"},
        {"top-level scalar replaces", R"({"a":1})", R"(7)", R"(7)"},
    };
    for (const MergeCase& c : cases) {
        // Parsed afresh for each case, because the merge writes into it.
        Json target = Json::parse(c.target);
        engine::json::MergeUnion(target, Json::parse(c.patch));
        EXPECT_EQ(target, Json::parse(c.expected)) << c.name << ": got " << target.dump();
    }
}

TEST(JsonMergeTest, MergingADocumentIntoItselfChangesNothing) {
    Json document = Json::parse(R"({"a":[1,{"b":[2]}],"c":{"d":"e"}})");
    // The copy has to be taken before the merge, which writes into document; there would be no
    // earlier state to compare with afterwards.
    const Json before = document;
    engine::json::MergeUnion(document, document);
    EXPECT_EQ(document, before);
}

} // namespace

namespace {

// Its members hold less than a JSON number can express, so a value can be well formed and still
// not fit.
struct Narrow {
    std::int32_t count = 0;
    float ratio = 0;
    std::vector<std::int32_t> zones;
};
TOVIX_JSON_RECORD(Narrow, count, ratio, zones)

TEST(JsonRangeTest, NumbersThatDoNotFitTheFieldAreRefused) {
    // 3000000000 is past the int32 limit of 2147483647, and 1e300 is past the largest float. The
    // same limits apply to items inside an array, and 1.5 is not rounded to suit a whole-number
    // item.
    for (const char* text :
         {R"({"count": 1e12})", R"({"count": 3000000000})", R"({"count": -3000000000})",
          R"({"ratio": 1e300})", R"({"zones": [1, 1e12]})", R"({"zones": 4})", R"({"zones": [1.5]})"}) {
        EXPECT_THROW(engine::json::FromJson<Narrow>(text), engine::json::JsonError) << text;
    }
    // -2147483648 is the lowest int32, so the limit itself is still accepted. 4000000000 is a
    // multiple of 256, the spacing of floats at that size, so the float holds it exactly and can
    // be compared without a tolerance.
    Narrow fits =
        engine::json::FromJson<Narrow>(R"({"count": -2147483648, "ratio": 4000000000, "zones": [15, 0]})");
    EXPECT_EQ(fits.ratio, 4e9f);
    EXPECT_EQ(fits.count, -2147483648);
    EXPECT_EQ(fits.zones, (std::vector<std::int32_t>{15, 0}));
}

} // namespace

namespace {

TEST(JsonRecordTest, TryFromJsonGivesTheRecordOrTheReason) {
    const auto good = engine::json::TryFromJson<Child>(R"({"age": 4})");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->age, 4);

    const std::pair<std::string, std::string> bad[] = {
        {"{", "not valid JSON"},
        {"[1]", "JSON text is not an object"},
        {R"({"age": 4.5})", "expected a whole number"},
        {R"({"age": 1e12})", "number out of range"},
        {R"({"name": 3})", "name: expected a string"},
    };
    for (const auto& [text, reason] : bad) {
        const auto read = engine::json::TryFromJson<Child>(text);
        ASSERT_FALSE(read) << text;
        // A search and not an equality, since the error may carry more than the reason, such as
        // the member's path in front of it.
        EXPECT_NE(read.error().find(reason), std::string::npos) << read.error();
        // The throwing form has to refuse each text that the returning form refuses, so the two
        // cannot drift apart.
        EXPECT_THROW(engine::json::FromJson<Child>(text), JsonError) << text;
    }
}

} // namespace

namespace {

// Holds records in a vector and as a direct member, and numbers in a map, so that a bad value can
// sit at several depths and each kind of holder adds its own step to the error path.
struct Family {
    std::vector<Child> children;
    Child eldest;
    std::map<std::string, int> ages;
    bool sleeping = false;
};
TOVIX_JSON_RECORD(Family, children, eldest, ages, sleeping)

TEST(JsonRecordTest, MembersOfTheWrongKindAreRefusedAtEveryDepthNamingThePath) {
    // A path joins member names and map keys with dots and puts array positions, counted from 0,
    // in brackets. In the text with "car" and 3, the first child is fine and the second child's
    // second toy is a number, which gives children[1].toys[1].
    const std::pair<const char*, const char*> bad[] = {
        {R"({"children":[1,2]})", "children[0]: expected an object"},
        {R"({"children":[{},[]]})", "children[1]: expected an object"},
        {R"({"children":{"age":1}})", "children: expected an array"},
        {R"({"eldest":"Ana"})", "eldest: expected an object"},
        {R"({"eldest":null})", "eldest: expected an object"},
        {R"({"eldest":{"age":true}})", "eldest.age: expected a number"},
        {R"({"children":[{},{"toys":["car",3]}]})", "children[1].toys[1]: expected a string"},
        {R"({"children":[{"toys":[[]]}]})", "children[0].toys[0]: expected a string"},
        {R"({"ages":[["Ana",3]]})", "ages: expected an object"},
        {R"({"ages":{"Ana":"three"}})", "ages.Ana: expected a number"},
        {R"({"ages":{"Ana":2.5}})", "ages.Ana: expected a whole number"},
        {R"({"sleeping":1})", "sleeping: expected true or false"},
    };
    for (const auto& [text, reason] : bad) {
        const auto read = engine::json::TryFromJson<Family>(text);
        ASSERT_FALSE(read) << text;
        EXPECT_EQ(read.error(), reason) << text;
        // Ordered documents are read by the same rules.
        const auto ordered = engine::json::TryFromJson<Family>(nlohmann::ordered_json::parse(text));
        ASSERT_FALSE(ordered) << text;
        EXPECT_EQ(ordered.error(), reason) << text;
    }

    const auto good = engine::json::TryFromJson<Family>(
        R"({"children":[{"name":"Ana"},{}],"eldest":{"age":9},"ages":{"Ana":3},"pets":[1]})");
    ASSERT_TRUE(good) << good.error();
    ASSERT_EQ(good->children.size(), 2u);
    EXPECT_EQ(good->children[0].name, "Ana");
    EXPECT_EQ(good->children[1].name, "guest") << "missing keys still keep their defaults";
    EXPECT_EQ(good->eldest.age, 9);
    EXPECT_EQ(good->ages.at("Ana"), 3);
}

// Nested arrays and objects, innermost first: depth levels in all.
std::string Nested(std::size_t depth, const std::string& inner = "1") {
    std::string text;
    // Even levels open an object and odd ones an array; the array around inner is the last level.
    // Nested(3) opens {"a": and [, adds [1], then closes with ] and }, giving {"a":[[1]]}. depth
    // must be at least 1, because depth - 1 is unsigned and would wrap at 0.
    for (std::size_t i = 0; i + 1 < depth; ++i) {
        text += i % 2 == 0 ? R"({"a":)" : "[";
    }
    text += "[" + inner + "]";
    // The test reads i before lowering it, so the body sees depth - 2 down to 0, the opening order
    // reversed, and the unsigned counter needs no comparison below zero.
    for (std::size_t i = depth - 1; i-- > 0;) {
        text += i % 2 == 0 ? "}" : "]";
    }
    return text;
}

TEST(JsonDepthTest, TextNestedDeeperThanTheBoundIsRefusedBeforeItIsBuilt) {
    using engine::json::maxDepth;
    const std::string tooDeep = "nested deeper than 64 levels";
    // The rows with brackets in strings sit at the bound already, so counting even one quoted
    // bracket would refuse them. In the last row the outer object adds one level to two members of
    // maxDepth - 1 each; it passes only if the first member's closing brackets lower the count
    // before the second begins.
    const struct {
        const char* name;
        std::string text;
        bool within;
    } cases[] = {
        {"at the bound", Nested(maxDepth), true},
        {"one past the bound", Nested(maxDepth + 1), false},
        {"far past the bound, as a hostile backend sends", Nested(100'000), false},
        {"deep but unfinished", std::string(100'000, '['), false},
        {"brackets in strings do not count", Nested(maxDepth, "\"" + std::string(100, '[') + "\""), true},
        {"nor after an escaped quote", Nested(maxDepth, R"("\"[[[[")"), true},
        {"closing brackets free depth again",
         "{\"a\":" + Nested(maxDepth - 1) + ",\"b\":" + Nested(maxDepth - 1) + "}", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The yes or no from the scan must agree with what the parser then does. The unfinished
        // text is reported as too deep and not as invalid JSON, so the bound takes precedence over
        // syntax.
        EXPECT_EQ(engine::json::WithinMaxDepth(c.text), c.within);
        const auto parsed = engine::json::Parse(c.text);
        if (c.within) {
            EXPECT_TRUE(parsed) << parsed.error();
        } else {
            ASSERT_FALSE(parsed);
            EXPECT_EQ(parsed.error(), tooDeep);
        }
    }

    // toys also has the wrong kind of content here, yet the reason given is the depth: the text is
    // refused before its members are looked at.
    const std::string deepMember = R"({"name":"Ana","toys":)" + Nested(100'000) + "}";
    const auto record = engine::json::TryFromJson<Child>(deepMember);
    ASSERT_FALSE(record);
    EXPECT_EQ(record.error(), tooDeep);
    EXPECT_THROW(engine::json::FromJson<Child>(deepMember), JsonError);
    EXPECT_FALSE(engine::json::Parse<nlohmann::ordered_json>(deepMember));
}

} // namespace
