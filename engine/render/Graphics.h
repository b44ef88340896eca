#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

class Material;
class Texture2D;

// Copies between textures on the CPU, pixel by pixel, so what a blit draws can be read back.
class Graphics {
public:
    Graphics() = delete;

    // Every target pixel takes the source pixel under its centre (the source is stretched to fit).
    static void Blit(const Texture2D& source, Texture2D& target);
    // Every target pixel is what the material's shader gives at its centre; a plain copy when the
    // shader has no program, or there is no shader. A shader's texture program fills the target
    // itself.
    static void Blit(const Texture2D& source, Texture2D& target, const Material& material);

    // The source pixel under a point given as fractions of its size from the bottom-left corner;
    // points outside take the nearest edge pixel. For shader programs.
    static Color Sample(const Texture2D& source, Vector2 uv);
};

} // namespace engine
