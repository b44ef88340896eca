#pragma once

#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"

namespace engine {

class SceneObject;

// Paints a UI tree's raw images into a picture, as a screen would show the canvas, so tests and
// snapshots can read what the interface looks like.
class CanvasPainter {
public:
    CanvasPainter() = delete;

    // A picture of the canvas rectangle's size (rounded to whole pixels, one pixel a layout
    // unit), filled with `background`, then every active and enabled RawImage with a texture
    // under `canvas` (itself included), parents before children and siblings in order. Each
    // texture, tinted by the image's colour, is stretched over its rectangle as laid out from
    // anchors, pivot, size and anchored position (the scene position is not used), turned by its
    // z rotation and scaled by its local scale, both passed down to children, and blended by
    // its alpha. An object without a RectTransform is skipped with its children. Pixels whose
    // centre lies inside a rectangle take the texture pixel under that centre.
    static Texture2D Paint(const SceneObject& canvas, Color background = Color{0, 0, 0, 1});
};

} // namespace engine
