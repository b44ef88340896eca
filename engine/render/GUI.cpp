/*
 * Paints textures and text into a screen's frame in software. Callers measure y downwards from the
 * top, while the frame stores its rows from the bottom, so both calls convert: DrawTexture flips
 * each row, Label moves the rectangle's origin once. DrawTexture samples and blends the pixels
 * itself; Label only splits the text into lines and leaves the painting to CanvasPainter.
 */
#include "engine/render/GUI.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasPainter.h"

namespace engine {

namespace {

// An infinite width would pass the size test alone, so finiteness is tested as well, before the
// values reach the pixel arithmetic.
bool Drawable(const Rect& position) {
    return std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.width) &&
           std::isfinite(position.height) && position.width > 0 && position.height > 0;
}

// The first whole pixel whose centre is at or past `edge`, kept within [0, size].
int FirstCovered(float edge, int size) {
    // Pixel n has its centre at n + 0.5, so an edge at 2.5 gives 2 and one at 2.6 gives 3.
    const float first = std::ceil(edge - 0.5f);
    // Clamped while still a float, because casting a value outside the range of int is undefined.
    return static_cast<int>(std::clamp(first, 0.0f, static_cast<float>(size)));
}

} // namespace

void GUI::DrawTexture(Screen& screen, const Rect& position, const Texture2D& image) {
    if (!Drawable(position) || image.Width() <= 0 || image.Height() <= 0) {
        return;
    }
    Texture2D& frame = screen.Frame();
    const int screenWidth = frame.Width();
    const int screenHeight = frame.Height();
    const int left = FirstCovered(position.x, screenWidth);
    // Right and bottom are exclusive and rounded like left and top, so rectangles sharing an edge
    // neither overlap nor leave a gap: with the edge at 2.5, one ends with column 1 and the next
    // starts at column 2.
    const int right = FirstCovered(position.x + position.width, screenWidth);
    const int top = FirstCovered(position.y, screenHeight);
    const int bottom = FirstCovered(position.y + position.height, screenHeight);
    for (int row = top; row < bottom; ++row) {
        // Fraction of the way down the rectangle at the pixel's centre. With y 0 and height 4, row
        // 0 gives 0.125; in an image 8 high that is row 1 from the top, stored as row 6.
        const float v = (static_cast<float>(row) + 0.5f - position.y) / position.height;
        // Both the frame and the image keep their rows from the bottom.
        const int imageRow = image.Height() - 1 -
                             std::clamp(static_cast<int>(std::floor(v * static_cast<float>(image.Height()))),
                                        0, image.Height() - 1);
        const int frameRow = screenHeight - 1 - row;
        for (int column = left; column < right; ++column) {
            const float u = (static_cast<float>(column) + 0.5f - position.x) / position.width;
            const int imageColumn = std::clamp(
                static_cast<int>(std::floor(u * static_cast<float>(image.Width()))), 0, image.Width() - 1);
            const Color source = image.GetPixel(imageColumn, imageRow);
            if (source.a <= 0) {
                continue;
            }
            const Color under = frame.GetPixel(column, frameRow);
            // Capped so that an alpha above 1 cannot make the frame's weight, 1 - a, negative.
            const float a = std::min(source.a, 1.0f);
            // White at alpha 0.5 over opaque black gives 0.5 in each colour channel and an alpha
            // of 0.5 + 1 * 0.5 = 1.
            frame.SetPixel(column, frameRow,
                           Color{source.r * a + under.r * (1 - a), source.g * a + under.g * (1 - a),
                                 source.b * a + under.b * (1 - a), a + under.a * (1 - a)});
        }
    }
}

void GUI::Label(Screen& screen, const Rect& position, const std::string& text, const GUIStyle& style) {
    if (!Drawable(position) || text.empty() || style.fontSize < 1) {
        return;
    }
    Text::Layout layout;
    layout.shown.shown = text;
    layout.fontSize = style.fontSize;
    layout.lineHeight = static_cast<float>(style.fontSize) *
                        (style.font ? style.font->LineHeight() : Font::defaultLineHeight);
    // Each line is a range of offsets into text that leaves out the newline: "ab\ncd" gives 0 to 2
    // and 3 to 5. A trailing newline adds an empty last line.
    for (std::size_t begin = 0;;) {
        const std::size_t end = text.find('\n', begin);
        layout.lines.push_back({begin, end == std::string::npos ? text.size() : end});
        if (end == std::string::npos) {
            break;
        }
        begin = end + 1;
    }
    Texture2D& frame = screen.Frame();
    // The rectangle's own frame has its origin at its bottom-left corner; the frame's rows run
    // from the bottom.
    const auto place = CanvasLayout::Frame::Translate(
        {position.x, static_cast<float>(frame.Height()) - position.y - position.height});
    CanvasPainter::PaintLines(frame, place, {position.width, position.height}, layout,
                              style.font ? style.font->Name() : std::string(), style.alignment,
                              style.textColor);
}

} // namespace engine
