#include "core/utils/TextParse.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

using TovixCore::NumberText;

struct Case {
    std::string text;
    NumberText form;
    std::optional<std::int32_t> value;
};

TEST(TextParseTest, IntegersAsATable) {
    const Case cases[] = {
        {"42", NumberText::Exact, 42},
        {"-7", NumberText::Exact, -7},
        {"", NumberText::Exact, std::nullopt},
        {" 42", NumberText::Exact, std::nullopt},
        {"+42", NumberText::Exact, std::nullopt},
        {"4x", NumberText::Exact, std::nullopt},
        {"2147483648", NumberText::Exact, std::nullopt},
        {"-2147483648", NumberText::Exact, INT32_MIN},
        {"  +42\t", NumberText::Lenient, 42},
        {" -3 ", NumberText::Lenient, -3},
        {"+-3", NumberText::Lenient, std::nullopt},
        {"+", NumberText::Lenient, std::nullopt},
        {"   ", NumberText::Lenient, std::nullopt},
        {"4 2", NumberText::Lenient, std::nullopt},
    };
    for (const Case& c : cases) {
        auto parsed = TovixCore::ParseInteger<std::int32_t>(c.text, c.form);
        ASSERT_EQ(parsed.has_value(), c.value.has_value()) << '"' << c.text << '"';
        if (c.value) {
            EXPECT_EQ(*parsed, *c.value) << '"' << c.text << '"';
        }
    }
}

TEST(TextParseTest, ReasonsTellRangeFromShape) {
    EXPECT_EQ(TovixCore::ParseInteger<std::uint8_t>("256").error(), "number out of range");
    EXPECT_EQ(TovixCore::ParseInteger<int>("abc").error(), "not a decimal integer");
    EXPECT_EQ(TovixCore::ParseInteger<int>("").error(), "empty text");
}

} // namespace
