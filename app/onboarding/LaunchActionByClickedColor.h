#pragma once

#include <functional>

#include "engine/math/Color.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class Texture2D;
struct Vector2;
} // namespace engine

namespace TovixApp {

// On a text block that holds a link: a tap acts only where the link's letters are drawn, told
// apart from the rest of the block by their colour in the finished frame.
class LaunchActionByClickedColor : public engine::Component {
public:
    // Side of the square of pixels read at the tap, from its lower-left corner.
    static constexpr int sampleSize = 10;
    // Largest difference per channel (red, green, blue) at which a pixel has the link's colour.
    static constexpr float colorTolerance = 0.2f;

    // The colour of the link's letters.
    engine::Color ClickableColor;
    // Run when a check hits the link; set by the caller before each check.
    std::function<void()> ClickEvent;

    // Sets ClickEvent and starts the check.
    void ClickAction(std::function<void()> action);
    // At the end of this frame, reads the square at the primary pointer from the screen and runs
    // ClickEvent when a pixel has the link's colour. Only pixels inside the screen count.
    engine::Routine CheckClickedColorAndLaunchEvent();

    // Whether a pixel of the square whose lower-left corner is `at` lies within the tolerance of
    // `color`; the parts of the square outside the frame are left out.
    static bool SquareHasColor(const engine::Texture2D& frame, const engine::Vector2& at,
                               const engine::Color& color);
};

} // namespace TovixApp
