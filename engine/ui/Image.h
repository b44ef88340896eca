#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

// A flat-coloured UI picture.
class Image : public Component {
public:
    Image() = default;
    explicit Image(Color value) : color(value) {}

    Color color = Color::White();
};

} // namespace engine
