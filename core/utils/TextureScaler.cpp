#include "core/utils/TextureScaler.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <thread>

namespace TovixCore {

int TextureScaler::DefaultProcessorCount() {
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

std::vector<TextureScaler::ThreadData> TextureScaler::Bands(int processors, int newHeight) {
    const int d = std::min(processors, newHeight);
    if (d <= 1) {
        return {ThreadData(0, newHeight)};
    }
    const int slice = newHeight / d;
    std::vector<ThreadData> bands;
    bands.reserve(static_cast<std::size_t>(d));
    for (int k = 0; k < d - 1; ++k) {
        bands.emplace_back(k * slice, (k + 1) * slice);
    }
    bands.emplace_back((d - 1) * slice, newHeight);
    return bands;
}

engine::Color TextureScaler::ColorLerpUnclamped(const engine::Color& c1, const engine::Color& c2,
                                                float value) {
    return {c1.r + (c2.r - c1.r) * value, c1.g + (c2.g - c1.g) * value, c1.b + (c2.b - c1.b) * value,
            c1.a + (c2.a - c1.a) * value};
}

void TextureScaler::Rescale(engine::Texture2D& tex, int newWidth, int newHeight, bool useBilinear,
                            int processors) {
    if (newWidth <= 0 || newHeight <= 0) {
        throw std::invalid_argument("target size must be positive, got " + std::to_string(newWidth) + " x " +
                                    std::to_string(newHeight));
    }
    const std::lock_guard whole(rescaleMutex);

    // Cleared on every way out, after the workers below have been joined.
    struct ClearState {
        ~ClearState() {
            // Released, not just emptied: a 4K picture's working copies are hundreds of MB.
            std::vector<engine::Color>().swap(texColors);
            std::vector<engine::Color>().swap(newColors);
        }
    } clearState;

    texColors = tex.GetPixels();
    newColors.assign(static_cast<std::size_t>(newWidth) * static_cast<std::size_t>(newHeight),
                     engine::Color{});
    const int width = tex.Width();
    const int height = tex.Height();
    if (useBilinear) {
        ratioX = 1.0f / (static_cast<float>(newWidth) / static_cast<float>(width - 1));
        ratioY = 1.0f / (static_cast<float>(newHeight) / static_cast<float>(height - 1));
    } else {
        ratioX = static_cast<float>(width) / static_cast<float>(newWidth);
        ratioY = static_cast<float>(height) / static_cast<float>(newHeight);
    }
    w = width;
    h = height;
    w2 = newWidth;
    {
        const std::lock_guard lock(mutex);
        finishCount = 0;
    }

    const auto worker = useBilinear ? &TextureScaler::BilinearScale : &TextureScaler::PointScale;
    const std::vector<ThreadData> bands = Bands(processors, newHeight);
    {
        std::vector<std::jthread> threads;
        threads.reserve(bands.size() - 1);
        for (std::size_t k = 0; k + 1 < bands.size(); ++k) {
            threads.emplace_back(worker, bands[k]);
        }
        worker(bands.back());
        // Leaving the scope joins every worker, so all bands are finished below.
    }

    tex.Resize(newWidth, newHeight);
    tex.SetPixels(newColors);
    tex.Apply();
}

int TextureScaler::FinishedBands() {
    const std::lock_guard lock(mutex);
    return finishCount;
}

void TextureScaler::FinishBand() {
    const std::lock_guard lock(mutex);
    ++finishCount;
}

void TextureScaler::PointScale(const ThreadData& obj) {
    const int last = static_cast<int>(texColors.size()) - 1;
    for (int y = obj.start; y < obj.end; ++y) {
        const int thisY = static_cast<int>(ratioY * static_cast<float>(y)) * w;
        const int yw = y * w2;
        for (int x = 0; x < w2; ++x) {
            // Float rounding of the ratios must never step past the last source pixel.
            const int index = static_cast<int>(static_cast<float>(thisY) + ratioX * static_cast<float>(x));
            newColors[static_cast<std::size_t>(yw + x)] =
                texColors[static_cast<std::size_t>(std::clamp(index, 0, last))];
        }
    }
    FinishBand();
}

void TextureScaler::BilinearScale(const ThreadData& obj) {
    for (int y = obj.start; y < obj.end; ++y) {
        const float fy = ratioY * static_cast<float>(y);
        const int yFloor = static_cast<int>(std::floor(fy));
        const float yLerp = fy - static_cast<float>(yFloor);
        // The next row or column is clamped at the source's edge (a one-pixel-wide source
        // or float rounding at the last target row would otherwise read past it).
        const int y0 = std::clamp(yFloor, 0, h - 1);
        const int y1 = std::min(y0 + 1, h - 1);
        const int row0 = y0 * w;
        const int row1 = y1 * w;
        const int yw = y * w2;
        for (int x = 0; x < w2; ++x) {
            const float fx = ratioX * static_cast<float>(x);
            const int xFloor = static_cast<int>(std::floor(fx));
            const float xLerp = fx - static_cast<float>(xFloor);
            const int x0 = std::clamp(xFloor, 0, w - 1);
            const int x1 = std::min(x0 + 1, w - 1);
            const auto at = [](int index) -> const engine::Color& {
                return texColors[static_cast<std::size_t>(index)];
            };
            const engine::Color top = ColorLerpUnclamped(at(row0 + x0), at(row0 + x1), xLerp);
            const engine::Color bottom = ColorLerpUnclamped(at(row1 + x0), at(row1 + x1), xLerp);
            newColors[static_cast<std::size_t>(yw + x)] = ColorLerpUnclamped(top, bottom, yLerp);
        }
    }
    FinishBand();
}

} // namespace TovixCore
