#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/RectTransform.h"

namespace {

struct LayoutCase {
    std::string text;
    float width; // 0: no RectTransform
    int fontSize;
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
        EXPECT_FLOAT_EQ(text.LaidOutHeight(), static_cast<float>(c.lines * c.fontSize) * 1.2f) << c.text;
    }
}

TEST(TextTest, TheFontMetricsAndTheLineSpacingScaleTheLayout) {
    engine::Engine engine;
    auto& object = engine.CreateObject("label");
    object.AddComponent<engine::RectTransform>(engine::Vector2{100, 50});
    auto& text = object.AddComponent<engine::Text>("0123456789");
    text.fontSize = 20;
    text.lineSpacing = 1.5f;
    EXPECT_EQ(text.LineCount(), 1);
    EXPECT_FLOAT_EQ(text.LaidOutHeight(), 36); // 20 x 1.2 x 1.5

    // Full-width glyphs: 20 wide at size 20, so five to a line; lines 1.4 sizes high.
    text.font = std::make_shared<engine::Font>("Wide", 1.0f, 1.4f);
    EXPECT_EQ(text.LineCount(), 2);
    EXPECT_FLOAT_EQ(text.LaidOutHeight(), 2 * 20 * 1.4f * 1.5f);

    EXPECT_THROW(engine::Font("Flat", 0.5f, 0), std::invalid_argument);
    EXPECT_THROW(engine::Font("Thin", -1, 1), std::invalid_argument);
}

struct FitCase {
    std::string text;
    engine::Vector2 size; // (0, 0): no RectTransform
    int minSize;
    int maxSize;
    float lineSpacing;
    int fitted;
};

TEST(TextTest, BestFitTakesTheLargestSizeThatFitsTheRectangle) {
    const std::vector<FitCase> cases = {
        // 10 glyphs in 100 x 25: size 20 (10 wide, 24 high) is the largest on one line.
        {"0123456789", {100, 25}, 10, 40, 1, 20},
        {"0123456789", {100, 23.9f}, 10, 40, 1, 19}, // 19: still one line, 22.8 high
        {"0123456789", {100, 1000}, 10, 40, 1, 40},  // wraps to 2 lines of 48: fits tall
        {"0123456789", {100, 25}, 10, 40, 2, 10},    // double spacing: 10 is 24 high
        {"0123456789", {100, 25}, 12, 40, 2, 12},    // nothing fits: the minimum
        {"0123456789", {100, 25}, 10, 15, 1, 15},    // the maximum fits
        {"wide", {10, 1000}, 10, 40, 1, 20},         // a glyph must fit the width
        {"", {100, 1}, 10, 40, 1, 40},
        {"\n\n", {1, 1000}, 10, 40, 1, 40},     // three empty lines, no glyphs
        {"0123456789", {10, 0}, 10, 40, 1, 20}, // no height: only the glyph width counts
        {"0123456789", {0, 0}, 10, 40, 1, 40},  // no rectangle: nothing to fit
        {"0123456789", {100, 25}, 30, 30, 1, 30},
    };
    for (const auto& c : cases) {
        engine::Engine engine;
        auto& object = engine.CreateObject("label");
        if (c.size.x != 0 || c.size.y != 0) {
            object.AddComponent<engine::RectTransform>(c.size);
        }
        auto& text = object.AddComponent<engine::Text>(c.text);
        text.fontSize = 99; // ignored under best fit
        text.bestFit = true;
        text.bestFitMinSize = c.minSize;
        text.bestFitMaxSize = c.maxSize;
        text.lineSpacing = c.lineSpacing;
        SCOPED_TRACE(c.text + " in " + std::to_string(c.size.x) + " x " + std::to_string(c.size.y));
        EXPECT_EQ(text.AppliedFontSize(), c.fitted);
        EXPECT_FLOAT_EQ(text.LaidOutHeight(),
                        static_cast<float>(text.LineCount() * c.fitted) * 1.2f * c.lineSpacing);
        text.bestFit = false;
        EXPECT_EQ(text.AppliedFontSize(), 99);
    }
}

TEST(TextTest, BestFitBoundsOutOfOrderRaise) {
    engine::Engine engine;
    auto& text = engine.CreateObject("label").AddComponent<engine::Text>("abc");
    text.bestFit = true;
    text.bestFitMinSize = 30;
    text.bestFitMaxSize = 20;
    EXPECT_THROW((void)text.LaidOutHeight(), std::invalid_argument);
    text.bestFitMinSize = -1;
    EXPECT_THROW((void)text.AppliedFontSize(), std::invalid_argument);
    text.bestFit = false;
    EXPECT_EQ(text.AppliedFontSize(), 14);
}

TEST(TextTest, RichTextTagsTakeNoRoomAndTheLinesCutTheShownText) {
    engine::Engine engine;
    auto& object = engine.CreateObject("Text");
    object.AddComponent<engine::RectTransform>(engine::Vector2{100, 0});
    // Ten glyphs a line at size 20, whatever the tags around them.
    auto& text = object.AddComponent<engine::Text>("<color=#FF0000>0123456789</color><b>ab</b>\n<size=40>c");
    text.fontSize = 20;
    EXPECT_EQ(text.LineCount(), 3);
    const engine::Text::Layout layout = text.LayOut();
    EXPECT_EQ(layout.shown.shown, "0123456789ab\nc");
    ASSERT_EQ(layout.lines.size(), 3u);
    const auto line = [&](std::size_t i) {
        return layout.shown.shown.substr(layout.lines[i].begin, layout.lines[i].end - layout.lines[i].begin);
    };
    EXPECT_EQ(line(0), "0123456789");
    EXPECT_EQ(line(1), "ab");
    EXPECT_EQ(line(2), "c");
    EXPECT_EQ(layout.fontSize, 20);
    EXPECT_FLOAT_EQ(layout.lineHeight, 24);

    text.richText = false;
    EXPECT_EQ(text.LineCount(), 6) << "the tags are text: 42 glyphs, then ten";
}

} // namespace
