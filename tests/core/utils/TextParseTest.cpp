/*
 * Runs text parsers over tables of inputs and expected values, where nullopt means that the text
 * must be refused. Numbers come in two forms: Exact takes nothing but the number, Lenient also
 * allows white space around it and a leading plus sign. A failed parse carries a message, which
 * separate checks compare word for word. Float output is tested together with the parser, by a
 * round trip.
 */
#include "core/utils/TextParse.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace {

using TovixCore::NumberText;

// One row: the text, the form to read it in, and the number it must give, or nullopt for a
// refusal.
struct Case {
    std::string text;
    NumberText form;
    std::optional<std::int32_t> value;
};

TEST(TextParseTest, IntegersAsATable) {
    // The two limits belong together: 2147483648 is one too many for 32 bits, while -2147483648
    // still fits, so the sign has to be taken into account before the range is judged. Lenient
    // drops one plus sign but accepts no second sign after it, and a blank between digits is still
    // an error.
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
        // An ASSERT, because the dereference below needs both sides to hold a value.
        ASSERT_EQ(parsed.has_value(), c.value.has_value()) << '"' << c.text << '"';
        if (c.value) {
            EXPECT_EQ(*parsed, *c.value) << '"' << c.text << '"';
        }
    }
}

TEST(TextParseTest, ReasonsTellRangeFromShape) {
    // 256 is well formed but one above what eight bits hold, so the reason differs from that for
    // "abc".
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
    // The decimal mark is the point alone: "12,5" is refused as a whole and not cut down to 12.
    // Exponents are accepted, so "1e2" is 100.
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
            // Compared exactly and without a tolerance, since the parser should give the same
            // float as the literal.
            EXPECT_EQ(*parsed, *c.value) << '"' << c.text << '"';
        }
    }
    // Well formed, but far above the largest float of about 3.4e38.
    EXPECT_EQ(TovixCore::ParseFloat("1e99").error(), "number out of range");
}

TEST(TextParseTest, FloatTextIsShortAndReadsBackTheSame) {
    EXPECT_EQ(TovixCore::FloatText(20), "20");
    EXPECT_EQ(TovixCore::FloatText(-10), "-10");
    EXPECT_EQ(TovixCore::FloatText(0.1f), "0.1");
    // The values range from very small to near the upper limit; each must come back bit for bit,
    // so the short text may not drop a digit that matters.
    for (const float value : {0.1f, -123.456f, 1e-7f, 3.4e38f}) {
        EXPECT_EQ(*TovixCore::ParseFloat(TovixCore::FloatText(value)), value);
    }
}

TEST(TextParseTest, LocalDateTimesAsATable) {
    using namespace std::chrono;
    struct DateCase {
        std::string text;
        std::optional<local_seconds> value;
    };
    // Seconds may be left out and then count as 0. Each field has a fixed width, so "T8:00" fails,
    // and so does anything after the time, such as Z. Days are checked against the calendar: 2028
    // is a leap year and has a 29 February, 2027 has not. 24:00 and second 60 are refused.
    const DateCase cases[] = {
        {"2025-06-30T08:00", local_days{2025y / 6 / 30} + 8h},
        {"2025-06-30T23:59:59", local_days{2025y / 6 / 30} + 23h + 59min + 59s},
        {"2028-02-29T00:00", local_days{2028y / 2 / 29}},
        {"0001-01-01T00:00", local_days{1y / 1 / 1}},
        {"2027-02-29T00:00", std::nullopt},
        {"2025-04-31T08:00", std::nullopt},
        {"2025-13-01T08:00", std::nullopt},
        {"2025-00-10T08:00", std::nullopt},
        {"2025-06-30T24:00", std::nullopt},
        {"2025-06-30T08:60", std::nullopt},
        {"2025-06-30T08:00:60", std::nullopt},
        {"2025-06-30 08:00", std::nullopt},
        {"2025-06-30T8:00", std::nullopt},
        {"2025-06-30T08:00Z", std::nullopt},
        {"2025-06-3xT08:00", std::nullopt},
        {"+025-06-30T08:00", std::nullopt},
        {"2025-06-30", std::nullopt},
        {"", std::nullopt},
    };
    for (const DateCase& c : cases) {
        const auto parsed = TovixCore::ParseLocalDateTime(c.text);
        ASSERT_EQ(parsed.has_value(), c.value.has_value()) << '"' << c.text << '"';
        if (c.value) {
            EXPECT_EQ(*parsed, *c.value) << '"' << c.text << '"';
        }
    }
    // Three different reasons: a day that does not exist, a time that does not exist, and text
    // that does not have the shape at all. The first two quote only the part that is wrong.
    EXPECT_EQ(TovixCore::ParseLocalDateTime("2025-02-30T08:00").error(), "no such day: 2025-02-30");
    EXPECT_EQ(TovixCore::ParseLocalDateTime("2025-06-30T24:00").error(), "no such time of day: 24:00");
    EXPECT_EQ(TovixCore::ParseLocalDateTime("tomorrow").error(),
              "not a date and time written YYYY-MM-DDTHH:MM[:SS]");
}

TEST(TextParseTest, CodePointsCountAsOneCharacterEach) {
    EXPECT_EQ(TovixCore::CodePointCount(""), 0u);
    EXPECT_EQ(TovixCore::CodePointCount("ab@c"), 4u);
    // In UTF-8 this is five bytes, as each accented letter takes two; the three Chinese characters
    // below take nine bytes.
    EXPECT_EQ(TovixCore::CodePointCount("é@ü"), 3u);
    EXPECT_EQ(TovixCore::CodePointCount("验证码"), 3u);
}

} // namespace
