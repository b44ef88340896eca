#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

// A text element. Its layout is deterministic so a laid-out height exists headless: every glyph
// is the same width, proportional to the font size, and lines wrap against the width of the
// object's RectTransform (no wrapping without one).
class Text : public Component {
public:
    static constexpr float glyphWidthPerFontSize = 0.5f;
    static constexpr float lineHeightPerFontSize = 1.2f;

    Text() = default;
    explicit Text(std::string value) : text(std::move(value)) {}

    // Lines after wrapping; "\n" breaks a line, an empty text has none.
    int LineCount() const;
    float LaidOutHeight() const;

    std::string text;
    Color color = Color::White();
    float fontSize = 14;
};

} // namespace engine
