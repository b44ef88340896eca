/*
 * Draws a camera picture into a target texture, turned and optionally mirrored, on the CPU. Draw
 * reads the material's matrix and flip value and first tries to express them as a whole-pixel
 * index map. If that works, pixels are copied exactly, by 32-bit words or SSE2 registers where
 * both formats allow it and through decoding and encoding otherwise. If the angle or the sizes do
 * not fit, Sample picks the nearest source pixel for each target pixel. Nothing is kept between
 * draws.
 */
#include "bridge/camera/WebcamRotationShader.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/math/Matrix4x4.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace Havlora {

namespace {

using engine::Texture2D;
using engine::TextureFormat;

// The source's x and y rows of the mapping, with the mirror folded into x.
struct Mapping {
    // The first letter is the source axis, the second the target axis: source x = xx * target x +
    // xy * target y, both measured from the picture's centre.
    float xx, xy, yx, yy;
};

Mapping ReadMapping(const engine::Material& material) {
    const engine::Matrix4x4 m = material.GetMatrix(WebcamRotationShader::kRotation);
    // A flip value of 0 negates the x row and any other value leaves it, so an identity matrix
    // with flip 0 gives a left-right mirror.
    const float mirror = material.GetFloat(WebcamRotationShader::kFlip) == 0.0f ? -1.0f : 1.0f;
    return {mirror * m(0, 0), mirror * m(0, 1), m(1, 0), m(1, 1)};
}

// Source pixel index = base + x * dx + y * dy over target pixels (x, y).
struct IndexMap {
    // For a half turn of a 4 x 3 picture base is 11, dx is -1 and dy is -4: target (0, 0) reads
    // the last source pixel and target (3, 2) reads pixel 0.
    std::ptrdiff_t base = 0;
    std::ptrdiff_t dx = 0;
    std::ptrdiff_t dy = 0;
};

std::optional<int> UnitEntry(float value) {
    const float rounded = std::round(value);
    // The tolerance absorbs the rounding of computed sines and cosines: 0.99995 counts as 1, while
    // 0.7071 from an eighth turn is rejected.
    if (std::fabs(value - rounded) > 1e-4f || std::fabs(rounded) > 1.0f) {
        return std::nullopt;
    }
    return static_cast<int>(rounded);
}

// One source axis as an index along a target axis: +1 runs with it, -1 against it.
bool AddAxis(int onX, int onY, std::ptrdiff_t sourceSize, std::ptrdiff_t stride, int targetWidth,
             int targetHeight, IndexMap& map) {
    // Exactly one of the two must be non-zero; otherwise this source axis does not run along a
    // single target axis.
    if ((onX == 0) == (onY == 0)) {
        return false;
    }
    const int along = onX != 0 ? onX : onY;
    // A quarter turn swaps the sides, so a 640 x 480 source needs a 480 x 640 target. Any other
    // size needs scaling, which an index map cannot express.
    if ((onX != 0 ? targetWidth : targetHeight) != sourceSize) {
        return false;
    }
    std::ptrdiff_t& step = onX != 0 ? map.dx : map.dy;
    if (along > 0) {
        step += stride;
    } else {
        // Running backwards starts at the axis's far end, so base moves there and the step turns
        // negative.
        map.base += (sourceSize - 1) * stride;
        step -= stride;
    }
    return true;
}

// Quarter turns between matching sizes: each target pixel centre falls on one source pixel centre.
std::optional<IndexMap> WholePixelMap(const Mapping& m, const Texture2D& source, const Texture2D& target) {
    const auto xx = UnitEntry(m.xx), xy = UnitEntry(m.xy), yx = UnitEntry(m.yx), yy = UnitEntry(m.yy);
    if (!xx || !xy || !yx || !yy) {
        return std::nullopt;
    }
    IndexMap map;
    const std::ptrdiff_t width = source.Width();
    // One step in source x is one pixel, one step in source y a whole row. For a 4 x 3 source with
    // xy = 1 and yx = -1 this gives base 8, dx -4 and dy 1.
    if (!AddAxis(*xx, *xy, width, 1, target.Width(), target.Height(), map) ||
        !AddAxis(*yx, *yy, source.Height(), width, target.Width(), target.Height(), map)) {
        return std::nullopt;
    }
    return map;
}

std::uint32_t Load(const std::uint8_t* p) {
    std::uint32_t v;
    // memcpy makes the read valid at any byte address, whatever the alignment.
    std::memcpy(&v, p, sizeof v);
    return v;
}

void Store(std::uint8_t* p, std::uint32_t v) {
    std::memcpy(p, &v, sizeof v);
}

// Bytes r g b a to a r g b and back, as whole words on a little-endian machine.
struct Same {
    std::uint32_t operator()(std::uint32_t v) const { return v; }
#if defined(__SSE2__)
    __m128i operator()(__m128i v) const {
        return v;
    }
#endif
};
struct RgbaToArgb {
    // Bytes 10 20 30 40 load as 0x40302010; rotated left by 8 that is 0x30201040, stored as 40 10
    // 20 30.
    std::uint32_t operator()(std::uint32_t v) const { return std::rotl(v, 8); }
#if defined(__SSE2__)
    __m128i operator()(__m128i v) const {
        // SSE2 has no rotate for 32-bit lanes, so two shifts are joined.
        return _mm_or_si128(_mm_slli_epi32(v, 8), _mm_srli_epi32(v, 24));
    }
#endif
};
struct ArgbToRgba {
    std::uint32_t operator()(std::uint32_t v) const { return std::rotr(v, 8); }
#if defined(__SSE2__)
    __m128i operator()(__m128i v) const {
        return _mm_or_si128(_mm_srli_epi32(v, 8), _mm_slli_epi32(v, 24));
    }
#endif
};

// Tiles keep the source rows that a column walk touches in cache.
constexpr int kTile = 24;

struct Area {
    // x1 and y1 lie just outside the area; equal bounds make it empty and nothing is copied.
    int x0, x1, y0, y1;
};

// Works for any index map and any size, so the register versions leave their remaining edges to
// it.
template <class Convert>
void CopyWords(const std::uint8_t* source, std::uint8_t* target, int width, Area area, const IndexMap& map,
               Convert convert) {
    for (int y0 = area.y0; y0 < area.y1; y0 += kTile) {
        const int y1 = std::min(area.y1, y0 + kTile);
        for (int x0 = area.x0; x0 < area.x1; x0 += kTile) {
            const int x1 = std::min(area.x1, x0 + kTile);
            for (int y = y0; y < y1; ++y) {
                // Computed afresh for each row of a tile, then moved by dx per pixel.
                std::ptrdiff_t index = map.base + x0 * map.dx + y * map.dy;
                std::uint8_t* out = target + (static_cast<std::ptrdiff_t>(y) * width + x0) * 4;
                for (int x = x0; x < x1; ++x, index += map.dx, out += 4) {
                    Store(out, convert(Load(source + index * 4)));
                }
            }
        }
    }
}

#if defined(__SSE2__)
// Quarter turns whose target rows run along source columns: four source pixels side by side
// make one target column of four rows, so 4 x 4 blocks are loaded by rows and turned in registers.
template <class Convert>
void CopyTurnedBlocks(const std::uint8_t* source, std::uint8_t* target, int width, int height,
                      const IndexMap& map, Convert convert) {
    // Rounds down to a multiple of 4: a width of 10 gives 8.
    const int width4 = width & ~3;
    const int height4 = height & ~3;
    // With dy = -1 the four pixels of a column lie at index, index - 1, index - 2 and index - 3.
    // The load therefore starts 3 earlier and the register is reversed afterwards.
    const std::ptrdiff_t back = map.dy < 0 ? 3 : 0;
    // The 4 x 4 steps rely on kTile being a multiple of 4; otherwise a block could reach past its
    // tile and, at the end, past the target.
    for (int y0 = 0; y0 < height4; y0 += kTile) {
        const int y1 = std::min(height4, y0 + kTile);
        for (int x0 = 0; x0 < width4; x0 += kTile) {
            const int x1 = std::min(width4, x0 + kTile);
            for (int y = y0; y < y1; y += 4) {
                for (int x = x0; x < x1; x += 4) {
                    __m128i r[4];
                    for (int i = 0; i < 4; ++i) {
                        // r[i] receives target column x + i, rows y to y + 3.
                        const std::ptrdiff_t index = map.base + (x + i) * map.dx + y * map.dy - back;
                        r[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + index * 4));
                        if (back != 0) {
                            r[i] = _mm_shuffle_epi32(r[i], _MM_SHUFFLE(0, 1, 2, 3));
                        }
                    }
                    // Transposes the block: the 32-bit unpacks pair the columns and the 64-bit
                    // unpacks join the pairs, so rows[0] holds the first pixel of r[0], r[1], r[2]
                    // and r[3].
                    const __m128i t0 = _mm_unpacklo_epi32(r[0], r[1]);
                    const __m128i t1 = _mm_unpacklo_epi32(r[2], r[3]);
                    const __m128i t2 = _mm_unpackhi_epi32(r[0], r[1]);
                    const __m128i t3 = _mm_unpackhi_epi32(r[2], r[3]);
                    const __m128i rows[4] = {_mm_unpacklo_epi64(t0, t1), _mm_unpackhi_epi64(t0, t1),
                                             _mm_unpacklo_epi64(t2, t3), _mm_unpackhi_epi64(t2, t3)};
                    for (int j = 0; j < 4; ++j) {
                        std::uint8_t* out = target + (static_cast<std::ptrdiff_t>(y + j) * width + x) * 4;
                        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), convert(rows[j]));
                    }
                }
            }
        }
    }
    // What the blocks left: the last columns and rows when the sizes are no multiples of 4.
    CopyWords(source, target, width, {width4, width, 0, height}, map, convert);
    // Stops at width4 because the strip before it already covered the corner. For 10 x 9, columns
    // 8 and 9 are done over all rows, then row 8 for columns 0 to 7.
    CopyWords(source, target, width, {0, width4, height4, height}, map, convert);
}
#endif

#if defined(__SSE2__)
// No turn or a half turn, mirrored or not: target rows run along source rows, so four pixels are
// loaded side by side, reversed in the register when the row runs backwards.
template <class Convert>
void CopyRows(const std::uint8_t* source, std::uint8_t* target, int width, int height, const IndexMap& map,
              Convert convert) {
    const int width4 = width & ~3;
    const std::ptrdiff_t back = map.dx < 0 ? 3 : 0;
    for (int y = 0; y < height; ++y) {
        const std::ptrdiff_t row = map.base + y * map.dy;
        std::uint8_t* out = target + static_cast<std::ptrdiff_t>(y) * width * 4;
        for (int x = 0; x < width4; x += 4) {
            // In a mirrored row 6 pixels wide that starts at index 5, x = 0 loads indices 2 to 5
            // and the shuffle turns them into 5, 4, 3, 2.
            const std::ptrdiff_t index = row + x * map.dx - back;
            __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + index * 4));
            if (back != 0) {
                pixels = _mm_shuffle_epi32(pixels, _MM_SHUFFLE(0, 1, 2, 3));
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x * 4), convert(pixels));
        }
    }
    // The last columns when the width is no multiple of 4.
    CopyWords(source, target, width, {width4, width, 0, height}, map, convert);
}
#endif

template <class Convert>
void CopyAll(const std::uint8_t* source, std::uint8_t* target, int width, int height, const IndexMap& map,
             Convert convert) {
#if defined(__SSE2__)
    // A dy of one pixel means target columns follow source rows. Targets under 4 pixels on a side
    // hold no full block and go on to the simpler copies.
    if ((map.dy == 1 || map.dy == -1) && width >= 4 && height >= 4) {
        CopyTurnedBlocks(source, target, width, height, map, convert);
        return;
    }
    if (map.dx == 1 || map.dx == -1) {
        CopyRows(source, target, width, height, map, convert);
        return;
    }
#endif
    CopyWords(source, target, width, {0, width, 0, height}, map, convert);
}

// Every target pixel through `sourceIndex(x, y)`, converting pixel by pixel.
template <class SourceIndex>
void CopyPixels(const Texture2D& source, Texture2D& target, SourceIndex&& sourceIndex) {
    // The output pointer runs on from row to row without being reset, so the target's rows must be
    // packed without padding.
    const std::uint8_t* in = source.GetRawData().data();
    std::uint8_t* out = target.WritableRawData().data();
    const auto inStep = static_cast<std::ptrdiff_t>(engine::BytesPerPixel(source.Format()));
    const auto outStep = static_cast<std::ptrdiff_t>(engine::BytesPerPixel(target.Format()));
    for (int y = 0; y < target.Height(); ++y) {
        for (int x = 0; x < target.Width(); ++x, out += outStep) {
            engine::EncodePixel(out, target.Format(),
                                engine::DecodePixel(in + sourceIndex(x, y) * inStep, source.Format()));
        }
    }
}

void DrawWholePixels(const Texture2D& source, Texture2D& target, const IndexMap& map) {
    const std::uint8_t* in = source.GetRawData().data();
    std::uint8_t* out = target.WritableRawData().data();
    const TextureFormat from = source.Format();
    const TextureFormat to = target.Format();
    // The word rotations give the right byte order only on a little-endian machine; elsewhere even
    // four-byte formats go pixel by pixel.
    const bool words = std::endian::native == std::endian::little && engine::BytesPerPixel(from) == 4 &&
                       engine::BytesPerPixel(to) == 4;
    if (words && from == to) {
        CopyAll(in, out, target.Width(), target.Height(), map, Same{});
    } else if (words && from == TextureFormat::RGBA32) {
        CopyAll(in, out, target.Width(), target.Height(), map, RgbaToArgb{});
    } else if (words) {
        // Reached by differing four-byte formats whose source is not RGBA32; a further four-byte
        // layout would need a branch of its own.
        CopyAll(in, out, target.Width(), target.Height(), map, ArgbToRgba{});
    } else {
        CopyPixels(source, target, [&](int x, int y) { return map.base + x * map.dx + y * map.dy; });
    }
}

int Nearest(float fraction, int size) {
    // The clamp repeats the edge pixel for positions outside the picture: with size 4, fraction
    // 1.0 gives 4 and becomes 3, and -0.2 gives -1 and becomes 0. The size must be at least 1, or
    // the clamp's bounds cross.
    return std::clamp(static_cast<int>(std::floor(fraction * static_cast<float>(size))), 0, size - 1);
}

} // namespace

std::shared_ptr<const engine::Shader> WebcamRotationShader::Create() {
    return std::make_shared<const engine::Shader>("Tovix/Webcam", engine::Shader::Program{}, &Draw);
}

void WebcamRotationShader::Draw(const Texture2D& source, Texture2D& target,
                                const engine::Material& material) {
    // The material is read on each draw, so a changed rotation or flip takes effect with the next
    // one.
    if (auto map = WholePixelMap(ReadMapping(material), source, target)) {
        DrawWholePixels(source, target, *map);
    } else {
        Sample(source, target, material);
    }
}

void WebcamRotationShader::Sample(const Texture2D& source, Texture2D& target,
                                  const engine::Material& material) {
    const Mapping m = ReadMapping(material);
    const float width = static_cast<float>(target.Width());
    const float height = static_cast<float>(target.Height());
    CopyPixels(source, target, [&](int x, int y) {
        // Measuring pixel centres from the middle makes the turn pivot there; adding 0.5 later
        // moves back to fractions from the edge. With target width 4, x = 0 gives -0.375, and
        // unturned on a source 8 wide that is 0.125 * 8, pixel 1.
        const float cx = (static_cast<float>(x) + 0.5f) / width - 0.5f;
        const float cy = (static_cast<float>(y) + 0.5f) / height - 0.5f;
        const int sx = Nearest(m.xx * cx + m.xy * cy + 0.5f, source.Width());
        const int sy = Nearest(m.yx * cx + m.yy * cy + 0.5f, source.Height());
        return static_cast<std::ptrdiff_t>(sy) * source.Width() + sx;
    });
}

} // namespace Havlora
