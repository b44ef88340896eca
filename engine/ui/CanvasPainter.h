#pragma once

#include <functional>

#include <string>

#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/Text.h"

namespace engine {

class SceneObject;

// Paints a UI tree into a picture, as a screen would show the canvas, so tests and snapshots can
// read what the interface looks like.
class CanvasPainter {
public:
    CanvasPainter() = delete;

    // A picture of the canvas rectangle's size (rounded to whole pixels, one pixel a layout
    // unit), filled with `background`, then the tree painted over it (see PaintOver).
    static Texture2D Paint(const SceneObject& canvas, Color background = Color{0, 0, 0, 1});

    // Paints `canvas` (itself included) and its active descendants into `target` through
    // `canvasFrame` (the canvas rectangle's frame in the target's pixels), parents before
    // children and siblings in order: on each object, an enabled Image, then RawImage, then
    // Text. Every rectangle is laid out from anchors, pivot, size and anchored position (the
    // scene position is not used), turned by its z rotation and scaled by its local scale, both
    // passed down to children (see CanvasLayout); an object without a RectTransform is skipped
    // with its children. Pixels whose centre lies inside a rectangle take what it shows under
    // that centre, blended by its alpha times the alpha of the CanvasGroups above it.
    // - RawImage: its texture (none: nothing) tinted by its colour, stretched over the rectangle.
    // - Image: its sprite's texture tinted by its colour, or its flat colour without one; a
    //   filled image only over its filled part.
    // - Text: its glyphs along its laid-out lines (see Text), in its colour or its rich-text
    //   runs' colours, the block of lines and each line placed by its alignment; a line wider
    //   than a rectangle of some width is squeezed to it, and nothing is drawn outside a side of
    //   the rectangle that is above 0.
    // `painted`, when set, is told of each object right after its own painting, before its
    // children and later siblings cover it.
    using Painted = std::function<void(const SceneObject& object)>;
    static void PaintOver(Texture2D& target, const SceneObject& canvas,
                          const CanvasLayout::Frame& canvasFrame, const Painted& painted = {});

    // Lines already laid out, painted as a Text paints its own (see PaintOver) into a rectangle of
    // `size` that `frame` places in `target`: for text drawn outside a canvas. `fontFamily` empty:
    // the default font.
    static void PaintLines(Texture2D& target, const CanvasLayout::Frame& frame, Vector2 size,
                           const Text::Layout& layout, const std::string& fontFamily, TextAnchor alignment,
                           Color color);
};

} // namespace engine
