#pragma once

#include "engine/math/Vector.h"

namespace engine {

class Screen;
class Texture2D;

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
};

} // namespace engine
