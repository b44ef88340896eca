#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

namespace engine {

class Screen;
class Texture2D;

// How a label of the immediate-mode pass draws its text.
struct GUIStyle {
    int fontSize = 13;
    TextAnchor alignment = TextAnchor::UpperLeft;
    Color textColor = Color::White();
    // None: the default font.
    std::shared_ptr<const Font> font;
};

// Immediate-mode drawing for Component::OnGUI, painted straight into a screen's frame so what
// was drawn can be read back. Positions are pixels from the screen's top-left corner.
class GUI {
public:
    GUI() = delete;

    // `image` stretched over `position` and blended by its alpha over what the frame holds. A
    // frame pixel is covered when its centre lies inside the rectangle; it takes the image pixel
    // under that centre. Parts off the screen, and rectangles that are empty, flipped or not
    // finite, draw nothing.
    static void DrawTexture(Screen& screen, const Rect& position, const Texture2D& image);

    // `text` in `position`, as a Text of that size and style would paint it: "\n" breaks a line,
    // nothing wraps, a line wider than the rectangle is squeezed to it, and nothing is drawn
    // outside the rectangle. Rich-text tags are shown as they stand. Empty, flipped or not finite
    // rectangles, an empty text and a font size below 1 draw nothing.
    static void Label(Screen& screen, const Rect& position, const std::string& text,
                      const GUIStyle& style = {});
};

} // namespace engine
