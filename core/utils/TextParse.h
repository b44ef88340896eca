#pragma once

#include <array>
#include <charconv>
#include <concepts>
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

} // namespace TovixCore
