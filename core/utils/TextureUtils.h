#pragma once

#include "engine/Forward.h"
#include "engine/core/Random.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"

namespace TovixCore {

// Simple pictures (solid colour, outlined frame, random colour) and screenshots.
class TextureUtils {
public:
    TextureUtils() = delete;

    // Without mipmaps, every pixel `color`, applied.
    static engine::Texture2D CreateTexture2D(int width, int height, engine::TextureFormat format,
                                             engine::Color32 color);
    // A 2-pixel frame of `borderColor` around a transparent white inside, applied.
    static engine::Texture2D CreateWindowTexture(int width, int height, engine::TextureFormat format,
                                                 engine::Color borderColor);
    // RGBA32, one colour picked by `random` from a fixed list.
    static engine::Texture2D CreateRandomTexture(int width, int height, engine::Random& random);

    // The whole current frame as RGB24 without mipmaps, applied.
    static engine::Texture2D TakeScreenshot(const engine::Screen& screen);
    // The frame less deltas.width x deltas.height (cut to whole pixels), read from the corner
    // (deltas.x, deltas.y).
    static engine::Texture2D TakeScreenshot(const engine::Screen& screen, const engine::Rect& deltas);
    // As above, with the screen bound in the engine's services.
    static engine::Texture2D TakeScreenshot(engine::Engine& engine);
    static engine::Texture2D TakeScreenshot(engine::Engine& engine, const engine::Rect& deltas);
};

} // namespace TovixCore
