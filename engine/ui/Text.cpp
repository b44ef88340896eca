#include "engine/ui/Text.h"

#include <cmath>
#include <cstddef>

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

int Text::LineCount() const {
    if (text.empty()) {
        return 0;
    }
    std::size_t perLine = 0; // 0: no wrapping
    const auto* rect = Object().GetComponent<RectTransform>();
    const float glyphWidth = fontSize * glyphWidthPerFontSize;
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

float Text::LaidOutHeight() const {
    return static_cast<float>(LineCount()) * fontSize * lineHeightPerFontSize;
}

} // namespace engine
