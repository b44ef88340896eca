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

std::vector<TextureScaler::ThreadData> TextureScaler::Bands(int processors, int newWidth, int newHeight) {
    const std::int64_t lots =
        static_cast<std::int64_t>(std::max(newWidth, 0)) * std::max(newHeight, 0) / BandPixels;
    const int d = static_cast<int>(std::min<std::int64_t>({processors, newHeight, lots}));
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

// Bilinear in fixed point, with 16-bit operations only, which vector instructions run 8 or more
// at a time. Along x a weight of 1 is 2^15 and each source byte, shifted up by 7, keeps the high
// half of its product with its weight, so a row lerped along x keeps 6 bits of fraction (255 *
// 2^6 at most) and twice the difference of two such rows still fits 16 bits. Along y the weight
// is 15 bits too. The truncations and the rounding of the weights move a channel by less than
// 1/10 of a level in all, so the result stays within one level of the float lerps'.
constexpr int kRowBits = 6;
constexpr std::int16_t kRowRound = 1 << (kRowBits - 1);
constexpr std::uint32_t kLerpOne = 1u << 15;

// The x weight of the right column in 1/32768; the left one's is what is left of 1.
std::uint16_t LerpWeight(float lerp) {
    return static_cast<std::uint16_t>(
        std::clamp(std::lround(lerp * static_cast<float>(kLerpOne)), 0L, static_cast<long>(kLerpOne)));
}

// One source byte times its x weight, in 1/64.
std::uint16_t Weighted(std::uint8_t value, std::uint16_t weight) {
    return static_cast<std::uint16_t>(
        (static_cast<std::uint32_t>(static_cast<std::uint16_t>(value << 7)) * weight) >> 16);
}

// A source row lerped along x, from its left and right bytes per target value, gathered side by
// side. Blocks of a fixed length, on pointers that share nothing, let the compiler run each block
// as vector instructions.
void LerpColumns(const std::uint8_t* __restrict left, const std::uint8_t* __restrict right,
                 const std::uint16_t* __restrict leftWeight, const std::uint16_t* __restrict rightWeight,
                 std::int16_t* __restrict out, std::size_t count) {
    constexpr std::size_t block = 32;
    std::size_t i = 0;
    for (; i + block <= count; i += block) {
        for (std::size_t k = i; k < i + block; ++k) {
            out[k] = static_cast<std::int16_t>(Weighted(left[k], leftWeight[k]) +
                                               Weighted(right[k], rightWeight[k]));
        }
    }
    for (; i < count; ++i) {
        out[i] =
            static_cast<std::int16_t>(Weighted(left[i], leftWeight[i]) + Weighted(right[i], rightWeight[i]));
    }
}

// The y weight in 1/32768, short of 1 so that it fits 16 bits (a weight of 1 then misses the
// lower row by 1/32768 of its difference, far under a level).
std::int16_t BlendWeight(float lerp) {
    return static_cast<std::int16_t>(std::clamp(std::lround(lerp * 32768.0f), 0L, 32767L));
}

// upper + (lower - upper) * weight, as 16-bit operations only: (2 d * weight) >> 16 is d * weight
// / 32768, rounded down.
std::uint8_t Blend(std::int16_t upper, std::int16_t lower, std::int16_t weight) {
    const auto twice = static_cast<std::int16_t>((lower - upper) * 2);
    const auto step = static_cast<std::int16_t>((static_cast<std::int32_t>(twice) * weight) >> 16);
    return static_cast<std::uint8_t>((upper + step + kRowRound) >> kRowBits);
}

// One target row from its two lerped source rows, in blocks as above.
void BlendRows(const std::int16_t* __restrict upper, const std::int16_t* __restrict lower,
               std::uint8_t* __restrict out, std::size_t count, std::int16_t weight) {
    constexpr std::size_t block = 32;
    std::size_t i = 0;
    for (; i + block <= count; i += block) {
        for (std::size_t k = i; k < i + block; ++k) {
            out[k] = Blend(upper[k], lower[k], weight);
        }
    }
    for (; i < count; ++i) {
        out[i] = Blend(upper[i], lower[i], weight);
    }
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
            std::vector<std::uint16_t>().swap(leftWeight);
            std::vector<std::uint16_t>().swap(rightWeight);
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
        leftWeight.resize(columns * static_cast<std::size_t>(bpp));
        rightWeight.resize(columns * static_cast<std::size_t>(bpp));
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
            const std::uint16_t weight = LerpWeight(xLerp);
            for (std::size_t c = 0; c < static_cast<std::size_t>(bpp); ++c) {
                rightWeight[k * static_cast<std::size_t>(bpp) + c] = weight;
                leftWeight[k * static_cast<std::size_t>(bpp) + c] =
                    static_cast<std::uint16_t>(kLerpOne - weight);
            }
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

    const std::vector<ThreadData> bands = Bands(processors, newWidth, newHeight);
    // Per band: its two lerped rows, and the bytes one row gathers (as many 16-bit values).
    const std::size_t cachePerBand = 3 * columns * static_cast<std::size_t>(bpp);
    if (useBilinear) {
        rowCache.resize(cachePerBand * bands.size());
    }
    // A band's job holds copies of what it needs, so nothing of this call is touched once the
    // band has counted itself finished.
    const auto band = [&](std::size_t k) {
        return [obj = bands[k], rows = useBilinear ? rowCache.data() + k * cachePerBand : nullptr] {
            if (rows != nullptr) {
                BilinearScale(obj, rows);
            } else {
                PointScale(obj);
            }
        };
    };
    {
        // Waits, on every way out, for the bands handed over so far: they read the state above.
        // Bands no worker has taken yet run here meanwhile.
        struct WaitForBands {
            int started = 0;
            ~WaitForBands() {
                while (workers.RunQueuedJob()) {
                }
                std::unique_lock lock(mutex);
                finished.wait(lock, [this] { return finishCount >= started; });
            }
        } wait;
        if (bands.size() > 1) {
            workers.Reserve(bands.size() - 1);
        }
        for (std::size_t k = 0; k + 1 < bands.size(); ++k) {
            workers.Post(band(k));
            ++wait.started;
        }
        band(bands.size() - 1)();
        ++wait.started;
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
    {
        const std::lock_guard lock(mutex);
        ++finishCount;
    }
    finished.notify_all();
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
void TextureScaler::HorizontalLerp(int sourceRow, std::int16_t* out, std::uint8_t* gathered) {
    const std::uint8_t* row =
        texBytes + static_cast<std::size_t>(sourceRow) * static_cast<std::size_t>(w) * Bytes;
    const int* left = columnLeft.data();
    const int* right = columnRight.data();
    const std::size_t values = static_cast<std::size_t>(w2) * Bytes;
    std::uint8_t* leftBytes = gathered;
    std::uint8_t* rightBytes = gathered + values;
    for (int x = 0; x < w2; ++x) {
        const auto at = static_cast<std::size_t>(x) * Bytes;
        std::memcpy(leftBytes + at, row + left[x], Bytes);
        std::memcpy(rightBytes + at, row + right[x], Bytes);
    }
    LerpColumns(leftBytes, rightBytes, leftWeight.data(), rightWeight.data(), out, values);
}

template <int Bytes>
void TextureScaler::BilinearRows(const ThreadData& obj, std::int16_t* rows) {
    // Each target row blends two source rows, each already lerped along x; neighbouring target
    // rows mostly share them, so the band keeps the last two.
    const std::size_t rowValues = static_cast<std::size_t>(w2) * Bytes;
    std::int16_t* upper = rows;
    std::int16_t* lower = rows + rowValues;
    auto* gathered = reinterpret_cast<std::uint8_t*>(rows + 2 * rowValues);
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
                HorizontalLerp<Bytes>(y0, upper, gathered);
                upperRow = y0;
            }
        }
        if (lowerRow != y1) {
            HorizontalLerp<Bytes>(y1, lower, gathered);
            lowerRow = y1;
        }
        BlendRows(upper, lower, newBytes.data() + static_cast<std::size_t>(y) * rowValues, rowValues,
                  BlendWeight(yLerp));
    }
}

} // namespace TovixCore
