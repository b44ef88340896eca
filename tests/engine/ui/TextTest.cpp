#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/RectTransform.h"

namespace {

struct LayoutCase {
    std::string text;
    float width; // 0: no RectTransform
    float fontSize;
    int lines;
};

TEST(TextTest, LaidOutHeightWrapsFixedWidthGlyphsAndCountsLineBreaks) {
    // Font size 20: glyphs 10 wide, lines 24 high; a width of 100 holds 10 glyphs.
    const std::vector<LayoutCase> cases = {
        {"", 100, 20, 0},
        {"a", 100, 20, 1},
        {"0123456789", 100, 20, 1},
        {"0123456789x", 100, 20, 2},
        {std::string(25, 'x'), 100, 20, 3},
        {"a\nb", 100, 20, 2},
        {"a\n\nb", 100, 20, 3}, // an empty line still takes a line
        {"a\n", 100, 20, 2},    // so does a trailing one
        {std::string(25, 'x') + "\nshort", 100, 20, 4},
        {std::string(25, 'x'), 0, 20, 1},        // no rectangle: no wrapping
        {"\xC3\xA9\xC3\xA9\xC3\xA9", 30, 20, 1}, // three two-byte glyphs fit three slots
        {"abc", 5, 20, 3},                       // narrower than a glyph: one per line
        {"0123456789", 100, 40, 2},              // bigger font, wider glyphs
    };
    for (const auto& c : cases) {
        engine::Engine engine;
        auto& object = engine.CreateObject("label");
        if (c.width > 0) {
            object.AddComponent<engine::RectTransform>(engine::Vector2{c.width, 50});
        }
        auto& text = object.AddComponent<engine::Text>(c.text);
        text.fontSize = c.fontSize;
        EXPECT_EQ(text.LineCount(), c.lines) << c.text;
        EXPECT_FLOAT_EQ(text.LaidOutHeight(), static_cast<float>(c.lines) * c.fontSize * 1.2f) << c.text;
    }
}

} // namespace
