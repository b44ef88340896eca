/*
 * Splits marked-up text into the plain text to show and the byte runs that have their own colour.
 * One pass copies ordinary bytes and steps over whole tags, while a stack holds the colours still
 * open. The helpers check the value part of a tag and report its length, or nothing when it is
 * malformed, in which case the tag stays in the text.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <optional>

namespace engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// "#RRGGBB>" or "#RRGGBBAA>" at the start of `rest`: the colour and the length taken.
std::optional<std::pair<Color, std::size_t>> ColourValue(std::string_view rest) {
    if (rest.empty() || rest[0] != '#') {
        return std::nullopt;
    }
    std::size_t digits = 0;
    while (digits < 8 && 1 + digits < rest.size() && HexDigit(rest[1 + digits]) >= 0) {
        ++digits;
    }
    // Seven digits, or a ninth one, fail here because '>' must follow directly after six or eight.
    if ((digits != 6 && digits != 8) || 1 + digits >= rest.size() || rest[1 + digits] != '>') {
        return std::nullopt;
    }
    std::array<float, 4> channels{0, 0, 0, 1};
    for (std::size_t i = 0; i < digits / 2; ++i) {
        // Two hex digits make a channel: "80" is 8 * 16 + 0 = 128, so about 0.502. With six digits
        // alpha keeps its preset 1.
        const int value = HexDigit(rest[1 + 2 * i]) * 16 + HexDigit(rest[2 + 2 * i]);
        channels[i] = static_cast<float>(value) / 255.0f;
    }
    return std::pair{Color{channels[0], channels[1], channels[2], channels[3]}, digits + 2};
}

// "N>" with N a number at the start of `rest`: the length taken.
std::optional<std::size_t> SizeValue(std::string_view rest) {
    std::size_t i = 0;
    while (i < rest.size() && IsDigit(rest[i])) {
        ++i;
    }
    // At least one digit must come before the point: "12.5>" takes 5 bytes and ".5>" is refused.
    if (i == 0) {
        return std::nullopt;
    }
    if (i < rest.size() && rest[i] == '.') {
        ++i;
        while (i < rest.size() && IsDigit(rest[i])) {
            ++i;
        }
    }
    if (i >= rest.size() || rest[i] != '>') {
        return std::nullopt;
    }
    return i + 1;
}

} // namespace

RichText::Parsed RichText::Parse(std::string_view text) {
    Parsed parsed;
    parsed.shown.reserve(text.size());
    std::vector<Color> open;
    std::size_t runBegin = 0;
    // Closes the run of the colour on top before that colour changes.
    const auto closeRun = [&] {
        // Empty runs are dropped. For red "b", nested green "c", then red "d" after a plain "a",
        // the runs are [1, 2) red, [2, 3) green and [3, 4) red.
        if (!open.empty() && parsed.shown.size() > runBegin) {
            parsed.colours.push_back({runBegin, parsed.shown.size(), open.back()});
        }
        runBegin = parsed.shown.size();
    };
    static constexpr std::array<std::string_view, 5> plainTags{"<b>", "</b>", "<i>", "</i>", "</size>"};
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            parsed.shown.push_back(text[i]);
            ++i;
            continue;
        }
        const std::string_view rest = text.substr(i);
        std::size_t taken = 0;
        for (std::string_view tag : plainTags) {
            if (rest.starts_with(tag)) {
                taken = tag.size();
                break;
            }
        }
        if (taken == 0 && rest.starts_with("</color>")) {
            closeRun();
            // A closing tag with no colour open is still removed from the text.
            if (!open.empty()) {
                open.pop_back();
            }
            taken = std::string_view("</color>").size();
        } else if (taken == 0 && rest.starts_with("<color=")) {
            if (auto colour = ColourValue(rest.substr(7))) {
                closeRun();
                open.push_back(colour->first);
                taken = 7 + colour->second;
            }
        } else if (taken == 0 && rest.starts_with("<size=")) {
            if (auto size = SizeValue(rest.substr(6))) {
                taken = 6 + *size;
            }
        }
        if (taken == 0) {
            // Only the '<' is passed over, so a valid tag further on in the same stretch is still
            // found.
            parsed.shown.push_back('<');
            ++i;
            continue;
        }
        i += taken;
    }
    // A colour left open runs to the end of the text.
    closeRun();
    return parsed;
}

} // namespace engine
