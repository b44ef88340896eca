#include "core/utils/TextureScaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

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

namespace {

// Bilinear in fixed point. A weight of 1 is 2^11; a source row lerped along x keeps 7 bits of
// fraction, so it fits 16 bits (255 * 2^7), and the lerp between two of them keeps 18. Rounding
// each float lerp to 1/2048 moves a channel by at most 255/4096 of a level per axis (plus 1/256
// for the kept row), so the result stays within one level of the float lerps'.
constexpr int kWeightBits = 11;
constexpr std::int32_t kOne = 1 << kWeightBits;
constexpr int kRowBits = 7;
constexpr int kRowShift = kWeightBits - kRowBits;
constexpr std::int32_t kRowHalf = 1 << (kRowShift - 1);
constexpr int kShift = kRowBits + kWeightBits;
constexpr std::int32_t kHalf = 1 << (kShift - 1);

std::int32_t FixedWeight(float lerp) {
    return static_cast<std::int32_t>(std::lround(lerp * static_cast<float>(kOne)));
}

} // namespace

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
            texBytes = nullptr;
            // Released, not just emptied, so no resize keeps the last one's memory.
            std::vector<std::uint8_t>().swap(newBytes);
            std::vector<float>().swap(columnPosition);
            std::vector<int>().swap(columnLeft);
            std::vector<int>().swap(columnRight);
            std::vector<std::int32_t>().swap(columnWeight);
            std::vector<std::int16_t>().swap(rowCache);
        }
    } clearState;

    const int width = tex.Width();
    const int height = tex.Height();
    bpp = engine::BytesPerPixel(tex.Format());
    // The bands read the texture's bytes in place; the texture takes the target's over at the end.
    texBytes = tex.GetRawData().data();
    newBytes.resize(static_cast<std::size_t>(newWidth) * static_cast<std::size_t>(newHeight) *
                    static_cast<std::size_t>(bpp));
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

    const auto columns = static_cast<std::size_t>(newWidth);
    if (useBilinear) {
        columnLeft.resize(columns);
        columnRight.resize(columns);
        columnWeight.resize(columns);
        for (int x = 0; x < newWidth; ++x) {
            const float fx = ratioX * static_cast<float>(x);
            const int xFloor = static_cast<int>(std::floor(fx));
            const float xLerp = fx - static_cast<float>(xFloor);
            // The next column is clamped at the source's edge (a one-pixel-wide source or float
            // rounding at the last target column would otherwise read past it).
            const int x0 = std::clamp(xFloor, 0, w - 1);
            const int x1 = std::min(x0 + 1, w - 1);
            const auto k = static_cast<std::size_t>(x);
            columnLeft[k] = x0 * bpp;
            columnRight[k] = x1 * bpp;
            columnWeight[k] = FixedWeight(xLerp);
        }
    } else {
        columnPosition.resize(columns);
        for (int x = 0; x < newWidth; ++x) {
            columnPosition[static_cast<std::size_t>(x)] = ratioX * static_cast<float>(x);
        }
    }
    {
        const std::lock_guard lock(mutex);
        finishCount = 0;
    }

    const std::vector<ThreadData> bands = Bands(processors, newHeight);
    const std::size_t cachePerBand = 2 * columns * static_cast<std::size_t>(bpp);
    if (useBilinear) {
        rowCache.resize(cachePerBand * bands.size());
    }
    const auto run = [&](std::size_t k) {
        if (useBilinear) {
            BilinearScale(bands[k], rowCache.data() + k * cachePerBand);
        } else {
            PointScale(bands[k]);
        }
    };
    {
        std::vector<std::jthread> threads;
        threads.reserve(bands.size() - 1);
        for (std::size_t k = 0; k + 1 < bands.size(); ++k) {
            threads.emplace_back(run, k);
        }
        run(bands.size() - 1);
        // Leaving the scope joins every worker, so all bands are finished below.
    }

    texBytes = nullptr;
    tex.AdoptRawData(newWidth, newHeight, std::move(newBytes));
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
    switch (bpp) {
    case 3:
        PointRows<3>(obj);
        break;
    default:
        PointRows<4>(obj);
        break;
    }
    FinishBand();
}

template <int Bytes>
void TextureScaler::PointRows(const ThreadData& obj) {
    const int last = w * h - 1;
    const float* position = columnPosition.data();
    for (int y = obj.start; y < obj.end; ++y) {
        const int thisY = static_cast<int>(ratioY * static_cast<float>(y)) * w;
        const auto rowStart = static_cast<float>(thisY);
        std::uint8_t* out =
            newBytes.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w2) * Bytes;
        for (int x = 0; x < w2; ++x, out += Bytes) {
            // Summed in float as a whole-picture index, so on large pictures the sum's rounding
            // picks the column; float rounding of the ratios must never step past the last pixel.
            const int index = std::clamp(static_cast<int>(rowStart + position[x]), 0, last);
            std::memcpy(out, texBytes + static_cast<std::size_t>(index) * Bytes, Bytes);
        }
    }
}

void TextureScaler::BilinearScale(const ThreadData& obj, std::int16_t* rows) {
    switch (bpp) {
    case 3:
        BilinearRows<3>(obj, rows);
        break;
    default:
        BilinearRows<4>(obj, rows);
        break;
    }
    FinishBand();
}

template <int Bytes>
void TextureScaler::HorizontalLerp(int sourceRow, std::int16_t* out) {
    const std::uint8_t* row =
        texBytes + static_cast<std::size_t>(sourceRow) * static_cast<std::size_t>(w) * Bytes;
    const int* left = columnLeft.data();
    const int* right = columnRight.data();
    const std::int32_t* weight = columnWeight.data();
    for (int x = 0; x < w2; ++x, out += Bytes) {
        const std::uint8_t* a = row + left[x];
        const std::uint8_t* b = row + right[x];
        const std::int32_t wb = weight[x];
        const std::int32_t wa = kOne - wb;
        for (int c = 0; c < Bytes; ++c) {
            out[c] = static_cast<std::int16_t>((a[c] * wa + b[c] * wb + kRowHalf) >> kRowShift);
        }
    }
}

template <int Bytes>
void TextureScaler::BilinearRows(const ThreadData& obj, std::int16_t* rows) {
    // Each target row blends two source rows, each already lerped along x; neighbouring target
    // rows mostly share them, so the band keeps the last two.
    const std::size_t rowValues = static_cast<std::size_t>(w2) * Bytes;
    std::int16_t* upper = rows;
    std::int16_t* lower = rows + rowValues;
    int upperRow = -1;
    int lowerRow = -1;
    for (int y = obj.start; y < obj.end; ++y) {
        const float fy = ratioY * static_cast<float>(y);
        const int yFloor = static_cast<int>(std::floor(fy));
        const float yLerp = fy - static_cast<float>(yFloor);
        // The next row is clamped at the source's edge, as the columns are.
        const int y0 = std::clamp(yFloor, 0, h - 1);
        const int y1 = std::min(y0 + 1, h - 1);
        if (upperRow != y0) {
            if (lowerRow == y0) {
                std::swap(upper, lower);
                std::swap(upperRow, lowerRow);
            } else {
                HorizontalLerp<Bytes>(y0, upper);
                upperRow = y0;
            }
        }
        if (lowerRow != y1) {
            HorizontalLerp<Bytes>(y1, lower);
            lowerRow = y1;
        }
        // 16-bit operands, so the products below widen straight into 32 bits.
        const auto wl = static_cast<std::int16_t>(FixedWeight(yLerp));
        const auto wu = static_cast<std::int16_t>(kOne - wl);
        std::uint8_t* out = newBytes.data() + static_cast<std::size_t>(y) * rowValues;
        for (std::size_t i = 0; i < rowValues; ++i) {
            out[i] = static_cast<std::uint8_t>((upper[i] * wu + lower[i] * wl + kHalf) >> kShift);
        }
    }
}

} // namespace TovixCore
