/*
 * Lays text out with fixed-width glyphs: it strips the tags, picks a font size, and cuts the text
 * into lines by width. ForEachLine is the single source of line breaks, so the line count, the
 * height, the best-fit test and the painter's layout agree. Lines are byte ranges, while wrapping
 * counts code points. The public methods strip the tags once and hand the plain text to the
 * private overloads, since sizes and offsets refer to the text without tags.
 */
#include "engine/ui/Text.h"

#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Code points, so a multi-byte character takes one glyph.
std::size_t GlyphCount(const std::string& s, std::size_t begin, std::size_t end) {
    std::size_t count = 0;
    for (std::size_t i = begin; i < end; ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0U) != 0x80U) {
            ++count;
        }
    }
    return count;
}

// The byte after `count` code points from `begin`, at most `end`.
std::size_t AfterGlyphs(const std::string& s, std::size_t begin, std::size_t end, std::size_t count) {
    std::size_t i = begin;
    for (std::size_t seen = 0; i < end; ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0U) != 0x80U) {
            // Stops at the start of the next glyph, so the continuation bytes of the last one
            // taken stay with it.
            if (seen == count) {
                return i;
            }
            ++seen;
        }
    }
    return end;
}

// Glyphs a line holds before it wraps; 0: no wrapping.
std::size_t GlyphsPerLine(int size, float glyphWidthOfFont, const RectTransform* rect) {
    const float glyphWidth = static_cast<float>(size) * glyphWidthOfFont;
    if (rect == nullptr || rect->Width() <= 0 || glyphWidth <= 0) {
        return 0;
    }
    const auto perLine = static_cast<std::size_t>(std::floor(rect->Width() / glyphWidth));
    // At least one glyph a line, even if it is wider than the rectangle; with 0 the wrapping would
    // be switched off. A width of 100 and glyphs 7 wide give 14.
    return perLine == 0 ? 1 : perLine;
}

// Calls visit(begin, end) for each laid-out line of `shown`, top to bottom.
template <class Visit>
void ForEachLine(const std::string& shown, std::size_t perLine, Visit&& visit) {
    if (shown.empty()) {
        return;
    }
    std::size_t begin = 0;
    while (true) {
        const std::size_t end = shown.find('\n', begin);
        const std::size_t stop = end == std::string::npos ? shown.size() : end;
        const std::size_t glyphs = GlyphCount(shown, begin, stop);
        // A line without glyphs is still visited once, so blank lines take up height. "ab\n" gives
        // [0, 2) and an empty [3, 3).
        if (perLine == 0 || glyphs == 0) {
            visit(begin, stop);
        } else {
            std::size_t from = begin;
            for (std::size_t left = glyphs; left > 0;) {
                // Five one-byte glyphs at two a line give [0, 2), [2, 4) and [4, 5). Wrapping goes
                // by count alone and may split a word.
                const std::size_t take = std::min(left, perLine);
                const std::size_t to = AfterGlyphs(shown, from, stop, take);
                visit(from, to);
                from = to;
                left -= take;
            }
        }
        if (end == std::string::npos) {
            break;
        }
        begin = end + 1;
    }
}

} // namespace

// `use` must return a value, not a reference into its argument: the parsed string is gone once
// this returns.
template <class Use>
decltype(auto) Text::WithShown(Use&& use) const {
    // Most texts hold no tag: they are laid out as they stand, without a copy.
    if (!richText || text.find('<') == std::string::npos) {
        return use(text);
    }
    const std::string shown = RichText::Parse(text).shown;
    return use(shown);
}

int Text::AppliedFontSize() const {
    return WithShown([&](const std::string& shown) { return AppliedFontSize(shown); });
}

int Text::AppliedFontSize(const std::string& shown) const {
    if (!bestFit) {
        return fontSize;
    }
    // Checked before looking for a rectangle, so a bad range raises without one too, and also from
    // LineCount, LaidOutHeight and LayOut. With best fit off the range is not looked at.
    if (bestFitMinSize < 0 || bestFitMinSize > bestFitMaxSize) {
        throw std::invalid_argument("text on '" + Name() + "': best fit needs 0 <= minimum <= maximum, not " +
                                    std::to_string(bestFitMinSize) + " and " +
                                    std::to_string(bestFitMaxSize));
    }
    const auto* rect = Object().GetComponent<RectTransform>();
    // With no rectangle there is nothing to exceed, so the largest size wins.
    if (rect == nullptr) {
        return bestFitMaxSize;
    }
    // Goes down from the maximum, so the first fit is the largest one; each step wraps the whole
    // text again. The minimum is returned untested, as it applies whether it fits or not.
    for (int size = bestFitMaxSize; size > bestFitMinSize; --size) {
        if (FitsAt(shown, size, *rect)) {
            return size;
        }
    }
    return bestFitMinSize;
}

int Text::LineCount() const {
    return WithShown([&](const std::string& shown) {
        // Uses the overload that takes the stripped text, which avoids parsing the tags a second
        // time.
        return LineCountAt(shown, AppliedFontSize(shown), Object().GetComponent<RectTransform>());
    });
}

float Text::LaidOutHeight() const {
    return WithShown([&](const std::string& shown) {
        return HeightAt(shown, AppliedFontSize(shown), Object().GetComponent<RectTransform>());
    });
}

Text::Layout Text::LayOut() const {
    Layout layout;
    // Parsed here rather than through WithShown because the colour runs are needed too, and the
    // line ranges index the string kept in the layout.
    layout.shown = richText ? RichText::Parse(text) : RichText::Parsed{text, {}};
    const std::string& shown = layout.shown.shown;
    const auto* rect = Object().GetComponent<RectTransform>();
    layout.fontSize = AppliedFontSize(shown);
    layout.lineHeight = static_cast<float>(layout.fontSize) * LineHeight() * lineSpacing;
    ForEachLine(shown, GlyphsPerLine(layout.fontSize, GlyphWidth(), rect),
                [&](std::size_t begin, std::size_t end) {
                    layout.lines.push_back({begin, end});
                });
    return layout;
}

int Text::LineCountAt(const std::string& shown, int size, const RectTransform* rect) const {
    int lines = 0;
    ForEachLine(shown, GlyphsPerLine(size, GlyphWidth(), rect), [&](std::size_t, std::size_t) { ++lines; });
    return lines;
}

float Text::HeightAt(const std::string& shown, int size, const RectTransform* rect) const {
    // Three lines at size 10 with line height 1.2 and spacing 1 take 36.
    return static_cast<float>(LineCountAt(shown, size, rect)) * static_cast<float>(size) * LineHeight() *
           lineSpacing;
}

bool Text::FitsAt(const std::string& shown, int size, const RectTransform& rect) const {
    // Wrapping puts at least one glyph on a line, so a glyph wider than the rectangle would go
    // unnoticed by the height test and is checked apart. A text of line breaks alone has no glyph
    // to be too wide.
    const bool hasGlyphs = shown.find_first_not_of('\n') != std::string::npos;
    if (hasGlyphs && rect.Width() > 0 && static_cast<float>(size) * GlyphWidth() > rect.Width()) {
        return false;
    }
    return rect.Height() <= 0 || HeightAt(shown, size, &rect) <= rect.Height();
}

} // namespace engine
