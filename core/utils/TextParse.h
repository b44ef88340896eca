#pragma once

#include <array>
#include <charconv>
#include <chrono>
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>

#include <tl/expected.hpp>

namespace TovixCore {

enum class NumberText {
    Exact,  // the whole text is the number: no blanks, no '+'
    Lenient // as typed by a person: blanks around it and a leading '+' allowed
};

// The text without the blanks around it.
inline std::string_view Trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\n\r\f\v";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

namespace detail {

// from_chars over the whole text, in the given form; `kind` names the number in the errors.
template <class T>
tl::expected<T, std::string> ParseNumber(std::string_view text, NumberText form, const char* kind) {
    // Made only for a failure: a good number allocates nothing.
    const auto notANumber = [kind] { return std::string("not a ") + kind; };
    if (form == NumberText::Lenient) {
        text = Trim(text);
        if (!text.empty() && text.front() == '+') {
            text.remove_prefix(1);
            if (!text.empty() && text.front() == '-') {
                return tl::unexpected(notANumber());
            }
        }
    }
    if (text.empty()) {
        return tl::unexpected(std::string("empty text"));
    }
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error == std::errc::result_out_of_range) {
        return tl::unexpected(std::string("number out of range"));
    }
    if (error != std::errc{} || stop != end) {
        return tl::unexpected(notANumber());
    }
    return value;
}

} // namespace detail

// A decimal whole number, or why the text is not one of T's range.
template <std::integral T>
tl::expected<T, std::string> ParseInteger(std::string_view text, NumberText form = NumberText::Exact) {
    return detail::ParseNumber<T>(text, form, "decimal integer");
}

// A decimal number with '.' as its separator, whatever the phone's language, or why the text is
// not one.
inline tl::expected<float, std::string> ParseFloat(std::string_view text,
                                                   NumberText form = NumberText::Exact) {
    return detail::ParseNumber<float>(text, form, "decimal number");
}

// The shortest text that ParseFloat reads back as the same value ("20", "-10", "0.5").
inline std::string FloatText(float value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return {buffer.data(), result.ptr};
}

// A local date and time written "YYYY-MM-DDTHH:MM" or "YYYY-MM-DDTHH:MM:SS", or why the text is
// not one.
inline tl::expected<std::chrono::local_seconds, std::string> ParseLocalDateTime(std::string_view text) {
    using namespace std::chrono;
    const bool withSeconds = text.size() == 19;
    if ((text.size() != 16 && !withSeconds) || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || (withSeconds && text[16] != ':')) {
        return tl::unexpected(std::string("not a date and time written YYYY-MM-DDTHH:MM[:SS]"));
    }
    // Two or four digits each; a field that is not digits reads past every bound.
    const auto field = [&](std::size_t at, std::size_t length) {
        return ParseInteger<unsigned>(text.substr(at, length)).value_or(~0u);
    };
    const unsigned yearNumber = field(0, 4);
    const unsigned monthNumber = field(5, 2);
    const unsigned dayNumber = field(8, 2);
    const year_month_day date = yearNumber <= 9999 && monthNumber <= 12 && dayNumber <= 31
                                    ? year{static_cast<int>(yearNumber)} / month{monthNumber} / day{dayNumber}
                                    : year_month_day{};
    if (!date.ok()) {
        return tl::unexpected("no such day: " + std::string(text.substr(0, 10)));
    }
    const unsigned hour = field(11, 2);
    const unsigned minute = field(14, 2);
    const unsigned second = withSeconds ? field(17, 2) : 0;
    if (hour > 23 || minute > 59 || second > 59) {
        return tl::unexpected("no such time of day: " + std::string(text.substr(11)));
    }
    return local_days{date} + hours{hour} + minutes{minute} + seconds{second};
}

// Characters as a person counts them in typed text: UTF-8 code points, so an accented letter or a
// Chinese character is one.
inline std::size_t CodePointCount(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0U) != 0x80U) {
            ++count;
        }
    }
    return count;
}

} // namespace TovixCore
