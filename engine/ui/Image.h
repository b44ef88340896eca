#pragma once

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {

// Simple shows the whole rectangle; Filled only the part that fillAmount covers.
enum class ImageType { Simple, Filled };

// How a filled image grows as its amount goes from 0 to 1. Origins by fillOrigin:
// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
// Radial90, about a corner: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
// Radial180, about the middle of a side: 0 bottom, 1 left, 2 top, 3 right.
// Radial360, about the centre, starting from: 0 top, 1 right, 2 bottom, 3 left.
// An origin out of range counts modulo the number of origins.
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A UI picture: its sprite tinted by its colour, or a flat colour without one.
class Image : public Component {
public:
    Image() = default;
    explicit Image(Color value) : color(value) {}
    explicit Image(std::shared_ptr<const Sprite> picture) : sprite(std::move(picture)) {}

    // fillAmount as it is painted.
    float FillAmount() const { return std::clamp(fillAmount, 0.0f, 1.0f); }

    Color color = Color::White();
    std::shared_ptr<const Sprite> sprite;
    // None: the default UI material.
    std::shared_ptr<Material> material;

    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1; // read clamped to [0, 1]
    // Radial fills sweep clockwise, or counter-clockwise when false.
    bool fillClockwise = true;
    int fillOrigin = 0;
    // Whether a pointer over it hits it (see EventSystem).
    bool raycastTarget = true;
};

} // namespace engine
