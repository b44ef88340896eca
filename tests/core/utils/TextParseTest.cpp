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

TEST(TextParseTest, FloatsUseThePointWhateverTheLanguage) {
    struct FloatCase {
        std::string text;
        NumberText form;
        std::optional<float> value;
    };
    const FloatCase cases[] = {
        {"20", NumberText::Exact, 20.0f},           {"-10", NumberText::Exact, -10.0f},
        {"0.5", NumberText::Exact, 0.5f},           {"1e2", NumberText::Exact, 100.0f},
        {"12,5", NumberText::Exact, std::nullopt},  {"", NumberText::Exact, std::nullopt},
        {"1.5x", NumberText::Exact, std::nullopt},  {" +2.25 ", NumberText::Lenient, 2.25f},
        {"+-2", NumberText::Lenient, std::nullopt},
    };
    for (const FloatCase& c : cases) {
        auto parsed = TovixCore::ParseFloat(c.text, c.form);
        ASSERT_EQ(parsed.has_value(), c.value.has_value()) << '"' << c.text << '"';
        if (c.value) {
            EXPECT_EQ(*parsed, *c.value) << '"' << c.text << '"';
        }
    }
    EXPECT_EQ(TovixCore::ParseFloat("1e99").error(), "number out of range");
}

TEST(TextParseTest, FloatTextIsShortAndReadsBackTheSame) {
    EXPECT_EQ(TovixCore::FloatText(20), "20");
    EXPECT_EQ(TovixCore::FloatText(-10), "-10");
    EXPECT_EQ(TovixCore::FloatText(0.1f), "0.1");
    for (const float value : {0.1f, -123.456f, 1e-7f, 3.4e38f}) {
        EXPECT_EQ(*TovixCore::ParseFloat(TovixCore::FloatText(value)), value);
    }
}

} // namespace
