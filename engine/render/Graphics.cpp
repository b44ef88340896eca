/*
 * Fills a target texture on the CPU by working out a colour at each pixel's centre. Fill runs that
 * loop for both the plain copy and a shader's per-pixel program, while a texture program bypasses
 * it and gets the textures directly.
 */
#include "engine/render/Graphics.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// Needs a size of at least 1, which Sample checks first. With size 4, 0.5 gives 2, 1.0 gives 4 and
// is clamped to 3, and -0.1 gives -1 and is clamped to 0.
int Nearest(float fraction, int size) {
    const int index = static_cast<int>(std::floor(fraction * static_cast<float>(size)));
    return std::clamp(index, 0, size - 1);
}

template <class PixelAt>
void Fill(Texture2D& target, PixelAt&& pixelAt) {
    const int width = target.Width();
    const int height = target.Height();
    // Gathered in full before the target is written, so a source that is also the target is read
    // unchanged throughout.
    std::vector<Color> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Vector2 uv{(static_cast<float>(x) + 0.5f) / static_cast<float>(width),
                             (static_cast<float>(y) + 0.5f) / static_cast<float>(height)};
            pixels.push_back(pixelAt(uv));
        }
    }
    target.SetPixels(pixels);
}

} // namespace

Color Graphics::Sample(const Texture2D& source, Vector2 uv) {
    if (source.Width() <= 0 || source.Height() <= 0) {
        return {};
    }
    return source.GetPixel(Nearest(uv.x, source.Width()), Nearest(uv.y, source.Height()));
}

void Graphics::Blit(const Texture2D& source, Texture2D& target) {
    Fill(target, [&](Vector2 uv) { return Sample(source, uv); });
}

void Graphics::Blit(const Texture2D& source, Texture2D& target, const Material& material) {
    const Shader* shader = material.GetShader().get();
    // Tested first because it takes over the whole target: when a shader has both kinds of
    // program, the per-pixel one is not run.
    if (shader != nullptr && shader->GetTextureProgram()) {
        shader->GetTextureProgram()(source, target, material);
        return;
    }
    if (shader == nullptr || !shader->GetProgram()) {
        Blit(source, target);
        return;
    }
    const Shader::Program& program = shader->GetProgram();
    Fill(target, [&](Vector2 uv) { return program(source, uv, material); });
}

} // namespace engine
