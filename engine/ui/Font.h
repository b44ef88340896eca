#pragma once

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

// A font asset. Texts compare fonts by name, so two assets of one name are the same font. Its
// metrics drive the deterministic text layout: every glyph is `glyphWidth` font sizes wide and
// every line `lineHeight` font sizes high.
class Font {
public:
    static constexpr float defaultGlyphWidth = 0.5f;
    static constexpr float defaultLineHeight = 1.2f;

    explicit Font(std::string name, float glyphWidth = defaultGlyphWidth,
                  float lineHeight = defaultLineHeight)
        : name_(std::move(name)), glyphWidth_(glyphWidth), lineHeight_(lineHeight) {
        if (!(std::isfinite(glyphWidth) && glyphWidth > 0 && std::isfinite(lineHeight) && lineHeight > 0)) {
            throw std::invalid_argument("font '" + name_ + "': metrics must be finite and positive");
        }
    }

    const std::string& Name() const { return name_; }
    float GlyphWidth() const { return glyphWidth_; }
    float LineHeight() const { return lineHeight_; }

private:
    std::string name_;
    float glyphWidth_;
    float lineHeight_;
};

} // namespace engine
