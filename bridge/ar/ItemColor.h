#pragma once

#include "engine/json/Json.h"
#include "engine/math/Color.h"

namespace Havlora {

// A colour as the configuration files write it.
struct ItemColor {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    engine::Color ToColor() const { return {r, g, b, a}; }
};
TOVIX_JSON_RECORD(ItemColor, r, g, b, a)

} // namespace Havlora
