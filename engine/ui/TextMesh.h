#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Font.h"

namespace engine {

// A text drawn in the scene rather than on a canvas, as state: nothing lays it out.
class TextMesh : public Component {
public:
    TextMesh() = default;
    explicit TextMesh(std::string value) : text(std::move(value)) {}

    std::string text;
    Color color = Color::White();
    // None: the default metrics of Font.
    std::shared_ptr<const Font> font;
    int fontSize = 0; // 0: the font's own size
    // Where its renderer draws it among the scene's renderers: by sorting layer, then by order
    // within the layer.
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
};

} // namespace engine
