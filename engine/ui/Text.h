#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"

namespace engine {

class RectTransform;

// Where the lines of a text sit in its rectangle: the block of lines at the top, middle or
// bottom, each line at the left, centre or right.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A text element. Its layout is deterministic so a laid-out height exists headless: every glyph
// is the same width, the font's glyph width times the font size, and lines wrap against the
// width of the object's RectTransform. Each line takes the font's line height times the size
// times the line spacing. A side of the rectangle that is 0 or less constrains nothing, and
// without a RectTransform nothing wraps. With rich text on, tags (see RichText) take no room
// and are never shown.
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

    // What a painter draws: the shown text with its colours, cut into the laid-out lines.
    struct Layout {
        RichText::Parsed shown;
        // Byte ranges of shown.shown, one a line, top to bottom, without the breaks.
        struct Line {
            std::size_t begin = 0;
            std::size_t end = 0;
        };
        std::vector<Line> lines;
        int fontSize = 0;
        // Of one line, in layout units.
        float lineHeight = 0;
    };
    Layout LayOut() const;

    std::string text;
    Color color = Color::White();
    // None: the default metrics of Font.
    std::shared_ptr<const Font> font;
    int fontSize = 14;
    float lineSpacing = 1;
    bool bestFit = false;
    int bestFitMinSize = 10;
    int bestFitMaxSize = 40;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Whether a pointer over its rectangle hits it (see EventSystem).
    bool raycastTarget = true;
    bool richText = true;

private:
    // Calls use(the text as laid out: without its tags when rich).
    template <class Use>
    decltype(auto) WithShown(Use&& use) const;
    int LineCountAt(const std::string& shown, int size, const RectTransform* rect) const;
    float HeightAt(const std::string& shown, int size, const RectTransform* rect) const;
    bool FitsAt(const std::string& shown, int size, const RectTransform& rect) const;
    int AppliedFontSize(const std::string& shown) const;
    float GlyphWidth() const { return font ? font->GlyphWidth() : Font::defaultGlyphWidth; }
    float LineHeight() const { return font ? font->LineHeight() : Font::defaultLineHeight; }
};

} // namespace engine
