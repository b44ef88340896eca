/*
 * Tests a table that ties enum values to names, built once as a constant and then asked in both
 * directions. Lookups that find no row give nullopt, RequireName throws instead, and building a
 * table with a repeated value or name throws too.
 */
#include "core/utils/EnumNames.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace {

// Gaps and a negative value, as the app's enums have.
enum class Colour : std::int32_t { Unset = -1, Red = 0, Blue = 7, Unnamed = 9 };

// Unnamed is left out on purpose, so that the tests have a valid enum value without a row. The
// last argument is the word used in error messages.
constexpr auto names = TovixCore::MakeEnumNames<Colour>(
    {
        {Colour::Unset, "Unset"},
        {Colour::Red, "Red"},
        {Colour::Blue, "Blue"},
    },
    "colour");

static_assert(names.Name(Colour::Blue) == "Blue", "usable in constant expressions");

TEST(EnumNamesTest, NamesAndValuesBothWays) {
    EXPECT_EQ(names.Name(Colour::Unset), "Unset");
    EXPECT_EQ(names.Name(Colour::Unnamed), std::nullopt);
    EXPECT_EQ(names.FromName("Red"), Colour::Red);
    EXPECT_EQ(names.FromName("red"), std::nullopt);
    EXPECT_EQ(names.FromNumber(-1), Colour::Unset);
    EXPECT_EQ(names.FromNumber(9), std::nullopt) << "a value without a row";
    EXPECT_EQ(names.FromNumber(3), std::nullopt);
}

TEST(EnumNamesTest, ReadsANameOrTheNumberOfANamedValue) {
    // A number counts only if it belongs to a row and the text is nothing but the number: 9 has no
    // row, a trailing blank or a plus sign spoils the match, and 99999999999 does not fit the
    // 32-bit underlying type.
    const std::pair<std::string_view, std::optional<Colour>> cases[] = {
        {"Blue", Colour::Blue}, {"7", Colour::Blue},           {"-1", Colour::Unset}, {"9", std::nullopt},
        {"3", std::nullopt},    {"7 ", std::nullopt},          {"+7", std::nullopt},  {"", std::nullopt},
        {"BLUE", std::nullopt}, {"99999999999", std::nullopt},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(names.FromNameOrNumber(text), value) << '"' << text << '"';
    }
}

TEST(EnumNamesTest, RequireNameNamesTheEnumAndTheNumber) {
    EXPECT_EQ(names.RequireName(Colour::Red), "Red");
    EXPECT_THAT([] { (void)names.RequireName(Colour::Unnamed); },
                testing::ThrowsMessage<std::out_of_range>(testing::StrEq("not a colour: 9")));
}

TEST(EnumNamesTest, RefusesTwoRowsWithOneValueOrOneName) {
    // The first table repeats a value and the second a name; either would make one direction of
    // the lookup ambiguous.
    EXPECT_THROW(TovixCore::MakeEnumNames<Colour>({{Colour::Red, "Red"}, {Colour::Red, "Rouge"}}, "colour"),
                 std::invalid_argument);
    EXPECT_THROW(TovixCore::MakeEnumNames<Colour>({{Colour::Red, "Red"}, {Colour::Blue, "Red"}}, "colour"),
                 std::invalid_argument);
}

} // namespace
