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

} // namespace

int Text::AppliedFontSize() const {
    if (!bestFit) {
        return fontSize;
    }
    if (bestFitMinSize < 0 || bestFitMinSize > bestFitMaxSize) {
        throw std::invalid_argument("text on '" + Name() + "': best fit needs 0 <= minimum <= maximum, not " +
                                    std::to_string(bestFitMinSize) + " and " +
                                    std::to_string(bestFitMaxSize));
    }
    const auto* rect = Object().GetComponent<RectTransform>();
    if (rect == nullptr) {
        return bestFitMaxSize;
    }
    for (int size = bestFitMaxSize; size > bestFitMinSize; --size) {
        if (FitsAt(size, *rect)) {
            return size;
        }
    }
    return bestFitMinSize;
}

int Text::LineCount() const {
    return LineCountAt(AppliedFontSize(), Object().GetComponent<RectTransform>());
}

float Text::LaidOutHeight() const {
    return HeightAt(AppliedFontSize(), Object().GetComponent<RectTransform>());
}

int Text::LineCountAt(int size, const RectTransform* rect) const {
    if (text.empty()) {
        return 0;
    }
    std::size_t perLine = 0; // 0: no wrapping
    const float glyphWidth = static_cast<float>(size) * GlyphWidth();
    if (rect != nullptr && rect->Width() > 0 && glyphWidth > 0) {
        perLine = static_cast<std::size_t>(std::floor(rect->Width() / glyphWidth));
        if (perLine == 0) {
            perLine = 1;
        }
    }
    int lines = 0;
    std::size_t begin = 0;
    while (true) {
        std::size_t end = text.find('\n', begin);
        const std::size_t stop = end == std::string::npos ? text.size() : end;
        const std::size_t glyphs = GlyphCount(text, begin, stop);
        lines += (perLine == 0 || glyphs == 0) ? 1 : static_cast<int>((glyphs + perLine - 1) / perLine);
        if (end == std::string::npos) {
            break;
        }
        begin = end + 1;
    }
    return lines;
}

float Text::HeightAt(int size, const RectTransform* rect) const {
    return static_cast<float>(LineCountAt(size, rect)) * static_cast<float>(size) * LineHeight() *
           lineSpacing;
}

bool Text::FitsAt(int size, const RectTransform& rect) const {
    const bool hasGlyphs = text.find_first_not_of('\n') != std::string::npos;
    if (hasGlyphs && rect.Width() > 0 && static_cast<float>(size) * GlyphWidth() > rect.Width()) {
        return false;
    }
    return rect.Height() <= 0 || HeightAt(size, &rect) <= rect.Height();
}

} // namespace engine
