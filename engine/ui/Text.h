#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Font.h"

namespace engine {

class RectTransform;

// A text element. Its layout is deterministic so a laid-out height exists headless: every glyph
// is the same width, the font's glyph width times the font size, and lines wrap against the
// width of the object's RectTransform. Each line takes the font's line height times the size
// times the line spacing. A side of the rectangle that is 0 or less constrains nothing, and
// without a RectTransform nothing wraps.
class Text : public Component {
public:
    Text() = default;
    explicit Text(std::string value) : text(std::move(value)) {}

    // The size the text is laid out at: fontSize, or with best fit the largest size from
    // bestFitMinSize to bestFitMaxSize at which every glyph fits the rectangle's width and the
    // lines its height (the minimum when none fits). Best fit raises unless
    // 0 <= bestFitMinSize <= bestFitMaxSize.
    int AppliedFontSize() const;
    // Lines after wrapping at the applied size; "\n" breaks a line, an empty text has none.
    int LineCount() const;
    float LaidOutHeight() const;

    std::string text;
    Color color = Color::White();
    // None: the default metrics of Font.
    std::shared_ptr<const Font> font;
    int fontSize = 14;
    float lineSpacing = 1;
    bool bestFit = false;
    int bestFitMinSize = 10;
    int bestFitMaxSize = 40;

private:
    int LineCountAt(int size, const RectTransform* rect) const;
    float HeightAt(int size, const RectTransform* rect) const;
    bool FitsAt(int size, const RectTransform& rect) const;
    float GlyphWidth() const { return font ? font->GlyphWidth() : Font::defaultGlyphWidth; }
    float LineHeight() const { return font ? font->LineHeight() : Font::defaultLineHeight; }
};

} // namespace engine
