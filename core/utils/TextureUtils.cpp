/*
 * Builds textures from a flat colour, a framed window or the screen's pixels, and returns each by
 * value. Each path sizes the texture first, writes its pixels and calls Apply last, so later pixel
 * writes need another Apply. The random variant only picks a colour and hands over to the flat
 * fill, while the engine overloads resolve the screen service and forward to the screen ones. No
 * state is kept between calls.
 */
#include "core/utils/TextureUtils.h"

#include <array>
#include <vector>

#include "engine/Engine.h"

namespace TovixCore {

engine::Texture2D TextureUtils::CreateTexture2D(int width, int height, engine::TextureFormat format,
                                                engine::Color32 color) {
    engine::Texture2D tex(width, height, format, false);
    const std::vector<engine::Color32> pixels(
        static_cast<std::size_t>(tex.Width()) * static_cast<std::size_t>(tex.Height()), color);
    tex.SetPixels32(pixels);
    tex.Apply();
    return tex;
}

engine::Texture2D TextureUtils::CreateWindowTexture(int width, int height, engine::TextureFormat format,
                                                    engine::Color borderColor) {
    engine::Texture2D tex(width, height, format, false);
    const std::vector<engine::Color> pixels(
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height), borderColor);
    tex.SetPixels(pixels);
    // White clamps to full channels; only the alpha of 0 matters.
    const engine::Color inside{255, 255, 255, 0};
    // Leaves a frame two pixels thick: at 10 x 6 the hole covers x 2 to 7 and y 2 to 3. With
    // either side at 4 or less the loops write nothing and the texture stays solid border colour.
    for (int x = 2; x < width - 2; ++x) {
        for (int y = 2; y < height - 2; ++y) {
            tex.SetPixel(x, y, inside);
        }
    }
    tex.Apply();
    return tex;
}

engine::Texture2D TextureUtils::CreateRandomTexture(int width, int height, engine::Random& random) {
    static constexpr std::array<engine::Color, 8> colors{{
        {1, 0.9215686f, 0.01568628f, 1}, // yellow
        {0, 0, 1, 1},                    // blue
        {0, 0, 0, 1},                    // black
        {0, 1, 1, 1},                    // cyan
        {0, 1, 0, 1},                    // green
        {0.5f, 0.5f, 0.5f, 1},           // grey
        {1, 0, 1, 1},                    // magenta
        {1, 0, 0, 1},                    // red
    }};
    // Range excludes its upper bound, so the index runs from 0 to 7.
    const engine::Color color =
        colors[static_cast<std::size_t>(random.Range(0, static_cast<int>(colors.size())))];
    return CreateTexture2D(width, height, engine::TextureFormat::RGBA32, engine::ToColor32(color));
}

engine::Texture2D TextureUtils::TakeScreenshot(const engine::Screen& screen) {
    engine::Texture2D tex(screen.Width(), screen.Height(), engine::TextureFormat::RGB24, false);
    tex.ReadPixels(
        engine::Rect{0, 0, static_cast<float>(screen.Width()), static_cast<float>(screen.Height())}, 0, 0,
        screen);
    tex.Apply();
    return tex;
}

engine::Texture2D TextureUtils::TakeScreenshot(const engine::Screen& screen, const engine::Rect& deltas) {
    // The width and height of `deltas` are amounts taken off the screen size, not the size of the
    // capture, while x and y are its origin. A 1920 x 1080 screen with deltas {10, 20, 100, 80}
    // gives 1820 x 1000 pixels read from (10, 20). The area stays within the screen only while x
    // and y are not negative and do not exceed the width and height taken off.
    const int width = static_cast<int>(static_cast<float>(screen.Width()) - deltas.width);
    const int height = static_cast<int>(static_cast<float>(screen.Height()) - deltas.height);
    engine::Texture2D tex(width, height, engine::TextureFormat::RGB24, false);
    tex.ReadPixels(engine::Rect{deltas.x, deltas.y, static_cast<float>(width), static_cast<float>(height)}, 0,
                   0, screen);
    tex.Apply();
    return tex;
}

engine::Texture2D TextureUtils::TakeScreenshot(engine::Engine& engine) {
    return TakeScreenshot(*engine.Services().Resolve<engine::Screen>());
}

engine::Texture2D TextureUtils::TakeScreenshot(engine::Engine& engine, const engine::Rect& deltas) {
    return TakeScreenshot(*engine.Services().Resolve<engine::Screen>(), deltas);
}

} // namespace TovixCore
