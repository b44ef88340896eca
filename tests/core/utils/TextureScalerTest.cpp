/*
 * Tests resizing of textures by nearest and bilinear sampling, with the target's rows split into
 * bands that run on several threads. Bands decides on the split, Rescale replaces the texture's
 * contents in place, and FinishedBands and WorkerThreads show afterwards how the work was done.
 * Generated textures serve as input, and a plain float version of the sampling serves as the
 * yardstick for the results. The tests also hold that neither the number of threads nor a resize
 * running at the same time may change a pixel.
 */
#include "core/utils/TextureScaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using TovixCore::TextureScaler;
using Band = TextureScaler::ThreadData;

// 7 does not divide the usual heights evenly, so the last band gets extra rows.
constexpr int kThreadCounts[] = {1, 2, 4, 7};

// A texture whose pixel (x, y) is (x * xStep, y * yStep, 7, 255 - x).
engine::Texture2D Gradient(int width, int height, int xStep = 1, int yStep = 1) {
    // Each pixel tells its own coordinates, so a test can read off which source pixel was taken.
    // The casts wrap above 255, so x * xStep and y * yStep should stay below 256 for that to hold.
    engine::Texture2D tex(width, height);
    std::vector<engine::Color32> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels.push_back({static_cast<std::uint8_t>(x * xStep), static_cast<std::uint8_t>(y * yStep), 7,
                              static_cast<std::uint8_t>(255 - x)});
        }
    }
    tex.SetPixels32(pixels);
    return tex;
}

// Arbitrary but fixed pixels, so neighbouring bands differ everywhere.
engine::Texture2D Noise(int width, int height) {
    engine::Texture2D tex(width, height);
    std::vector<engine::Color32> pixels;
    // The start value is fixed, so two calls with the same size give identical textures. The tests
    // rely on this when they build the input anew for each run.
    std::uint32_t state = 12345;
    for (int i = 0; i < width * height; ++i) {
        // Unsigned arithmetic wraps at 32 bits by definition, so the sequence is the same on each
        // platform.
        state = state * 1103515245u + 12345u;
        pixels.push_back({static_cast<std::uint8_t>(state >> 24), static_cast<std::uint8_t>(state >> 16),
                          static_cast<std::uint8_t>(state >> 8), static_cast<std::uint8_t>(state >> 4)});
    }
    tex.SetPixels32(pixels);
    return tex;
}

// Arbitrary but fixed pixels in any format.
engine::Texture2D Noise(int width, int height, engine::TextureFormat format, std::uint32_t seed) {
    engine::Texture2D tex(width, height, format, false);
    // Sized from the texture's own raw data, so the fill fits whatever number of bytes the format
    // uses per pixel.
    std::vector<std::uint8_t> bytes(tex.GetRawData().size());
    std::uint32_t state = seed;
    for (auto& b : bytes) {
        state = state * 1664525u + 1013904223u;
        b = static_cast<std::uint8_t>(state >> 24);
    }
    tex.LoadRawData(bytes);
    return tex;
}

// The scaler's sampling as it stood before it worked on 8-bit pixels: the whole picture as float
// colours, the ratios, indices and lerps below in float, each channel rounded back to 8 bits.
// The fast scaler must stay within one level of this on every channel.
std::vector<engine::Color32> FloatSampling(const engine::Texture2D& source, int newWidth, int newHeight,
                                           bool bilinear) {
    const std::vector<engine::Color> tex = source.GetPixels();
    const int w = source.Width();
    const int h = source.Height();
    std::vector<engine::Color32> out;
    out.reserve(static_cast<std::size_t>(newWidth) * static_cast<std::size_t>(newHeight));
    if (bilinear) {
        // Works out as (w - 1) / newWidth: from 101 to 25 columns it is 100 / 25 = 4. For a source
        // one pixel wide the inner division by zero gives infinity and the ratio becomes 0, so
        // each target column reads column 0.
        const float ratioX = 1.0f / (static_cast<float>(newWidth) / static_cast<float>(w - 1));
        const float ratioY = 1.0f / (static_cast<float>(newHeight) / static_cast<float>(h - 1));
        for (int y = 0; y < newHeight; ++y) {
            const float fy = ratioY * static_cast<float>(y);
            const int yFloor = static_cast<int>(std::floor(fy));
            const float yLerp = fy - static_cast<float>(yFloor);
            const int y0 = std::clamp(yFloor, 0, h - 1);
            // On the last row there is no row below, so the edge row is blended with itself.
            const int y1 = std::min(y0 + 1, h - 1);
            for (int x = 0; x < newWidth; ++x) {
                const float fx = ratioX * static_cast<float>(x);
                const int xFloor = static_cast<int>(std::floor(fx));
                const float xLerp = fx - static_cast<float>(xFloor);
                const int x0 = std::clamp(xFloor, 0, w - 1);
                const int x1 = std::min(x0 + 1, w - 1);
                const auto at = [&](int row, int col) {
                    return tex[static_cast<std::size_t>(row * w + col)];
                };
                // Blends along x in the upper and the lower row first, then between the two
                // results along y.
                const engine::Color top = TextureScaler::ColorLerpUnclamped(at(y0, x0), at(y0, x1), xLerp);
                const engine::Color bottom = TextureScaler::ColorLerpUnclamped(at(y1, x0), at(y1, x1), xLerp);
                out.push_back(engine::ToColor32(TextureScaler::ColorLerpUnclamped(top, bottom, yLerp)));
            }
        }
    } else {
        // Here the full width is divided, not w - 1 as in the bilinear case: from 4 to 2 columns
        // the step is 2, which picks columns 0 and 2.
        const float ratioX = static_cast<float>(w) / static_cast<float>(newWidth);
        const float ratioY = static_cast<float>(h) / static_cast<float>(newHeight);
        const int last = w * h - 1;
        for (int y = 0; y < newHeight; ++y) {
            // The row is cut to a whole number before it is multiplied by w; otherwise a fraction
            // of a row would shift the column.
            const int thisY = static_cast<int>(ratioY * static_cast<float>(y)) * w;
            for (int x = 0; x < newWidth; ++x) {
                // Summed in float, as before: on large pictures the sum's rounding picks the column.
                const int index =
                    static_cast<int>(static_cast<float>(thisY) + ratioX * static_cast<float>(x));
                // The clamp keeps a sum that was rounded upwards from reading past the last pixel.
                out.push_back(engine::ToColor32(tex[static_cast<std::size_t>(std::clamp(index, 0, last))]));
            }
        }
    }
    return out;
}

TEST(TextureScalerTest, BandsCutRowsByProcessorsAndPixelsAndLeaveTheRemainderToTheCaller) {
    struct Case {
        int processors;
        int width;
        int height;
        std::vector<Band> bands;
    };
    // Rows of BandPixels each leave the rows and processors to decide.
    constexpr int wide = TextureScaler::BandPixels;
    // 10 rows for 4 processors make 2 rows per band, and the last band takes the 2 left over, so
    // it runs from 6 to 10. There are never more bands than rows, and 0 processors count as one.
    // In the lower rows the pixels decide: 512 x 256 is 131,072 pixels and enough for two bands,
    // 512 x 255 is not.
    const std::vector<Case> cases = {
        {4, wide, 10, {{0, 2}, {2, 4}, {4, 6}, {6, 10}}},
        {1, wide, 10, {{0, 10}}}, // one processor: no threads
        {4, wide, 1, {{0, 1}}},   // one row: no threads
        {7, wide, 3, {{0, 1}, {1, 2}, {2, 3}}},
        {2, wide, 7, {{0, 3}, {3, 7}}},
        {0, wide, 5, {{0, 5}}},
        // Gallery thumbnails of camera pictures: too small to hand any of it over.
        {15, 256, 144, {{0, 144}}},
        {15, 384, 216, {{0, 216}}},
        {15, 512, 255, {{0, 255}}}, // just under two bands' pixels
        {15, 512, 256, {{0, 128}, {128, 256}}},
        {15, 1024, 300, {{0, 75}, {75, 150}, {150, 225}, {225, 300}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextureScaler::Bands(c.processors, c.width, c.height), c.bands)
            << c.processors << " processors, " << c.width << " x " << c.height;
    }
    // This target has pixels for far more than 15 bands, so the processor count is the limit.
    EXPECT_EQ(TextureScaler::Bands(15, 2560, 1440).size(), 15u);
}

TEST(TextureScalerTest, KeepsItsWorkersForTheNextResizeAndRunsSmallTargetsOnTheCaller) {
    engine::Texture2D first = Noise(64, 48);
    TextureScaler::Rescale(first, 1024, 512, true, 4);
    ASSERT_EQ(TextureScaler::FinishedBands(), 4);
    const std::size_t kept = TextureScaler::WorkerThreads();
    // Four bands need three workers, as the calling thread does one itself. There may be more,
    // because the workers are kept for the whole process and another test may have started them.
    EXPECT_GE(kept, 3u);
    for (const bool bilinear : {false, true, false, true}) {
        engine::Texture2D tex = Noise(64, 48);
        TextureScaler::Rescale(tex, 1024, 512, bilinear, 4);
        EXPECT_EQ(TextureScaler::FinishedBands(), 4);
    }
    engine::Texture2D picture = Noise(1280, 720);
    TextureScaler::Rescale(picture, 256, 144, true, 15);
    // 256 x 144 is too small to split, so despite the 15 processors allowed it is a single band on
    // the calling thread.
    EXPECT_EQ(TextureScaler::FinishedBands(), 1);
    EXPECT_EQ(TextureScaler::WorkerThreads(), kept) << "no thread is started per resize";
}

TEST(TextureScalerTest, NearestHalvingTakesEvenColumnsAndRows) {
    for (int threads : kThreadCounts) {
        engine::Texture2D tex = Gradient(4, 4, 10, 20);
        TextureScaler::Rescale(tex, 2, 2, false, threads);
        ASSERT_EQ(tex.Width(), 2);
        ASSERT_EQ(tex.Height(), 2);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 2; ++x) {
                // The step is 4 / 2 = 2, so target x reads source column 2x: red is 2x * 10 and
                // alpha 255 - 2x. Green follows from row 2y in the same way, 2y * 20.
                const engine::Color32 expected{static_cast<std::uint8_t>(20 * x),
                                               static_cast<std::uint8_t>(40 * y), 7,
                                               static_cast<std::uint8_t>(255 - 2 * x)};
                EXPECT_EQ(tex.GetPixel32(x, y), expected)
                    << threads << " threads, (" << x << ", " << y << ")";
            }
        }
        // The result is applied once per resize, not once per band.
        EXPECT_EQ(tex.ApplyCount(), 1);
    }
}

TEST(TextureScalerTest, BilinearInterpolatesEveryChannelBetweenNeighbours) {
    // 2 x 2 to 4 x 4: ratio 1 / (4 / 1) = 0.25, so each step moves a quarter of the way.
    engine::Texture2D tex(2, 2);
    // Red rises with x, green rises with y and alpha falls with x, so a mix-up of axes or channels
    // would show.
    tex.SetPixels32(
        std::vector<engine::Color32>{{0, 0, 0, 255}, {255, 0, 0, 0}, {0, 255, 0, 255}, {255, 255, 0, 0}});
    TextureScaler::Rescale(tex, 4, 4, true, 2);
    // The last step stays at 191 and does not reach 255: column 3 lies at 3 * 0.25 = 0.75 between
    // the two source pixels.
    const std::uint8_t steps[] = {0, 64, 128, 191}; // 0, 63.75, 127.5, 191.25 rounded
    const std::uint8_t fading[] = {255, 191, 128, 64};
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const engine::Color32 expected{steps[x], steps[y], 0, fading[x]};
            EXPECT_EQ(tex.GetPixel32(x, y), expected) << "(" << x << ", " << y << ")";
        }
    }
}

TEST(TextureScalerTest, BilinearWithRatioFourHitsSourcePixelsExactly) {
    for (int threads : kThreadCounts) {
        engine::Texture2D tex = Gradient(101, 101, 2, 1);
        // Rescale overwrites tex, so the original is copied first for the comparison.
        const engine::Texture2D source = tex;
        TextureScaler::Rescale(tex, 25, 25, true, threads);
        EXPECT_EQ(tex.GetPixel32(1, 1), source.GetPixel32(4, 4)) << threads << " threads";
        // 24 * 4 = 96, without a fraction, so no blending takes place. The source's last row and
        // column, 100, are not reached.
        EXPECT_EQ(tex.GetPixel32(24, 24), source.GetPixel32(96, 96)) << threads << " threads";
    }
}

TEST(TextureScalerTest, ResultDoesNotDependOnTheThreadCount) {
    struct Case {
        int width, height, newWidth, newHeight;
        bool bilinear;
    };
    // Targets of enough pixels for a band per thread; the last leaves a remainder of rows.
    const Case cases[] = {
        {37, 23, 800, 600, false},    {37, 23, 800, 600, true}, {1200, 900, 1000, 500, false},
        {1200, 900, 1000, 500, true}, {9, 14, 1001, 523, true},
    };
    for (const Case& c : cases) {
        engine::Texture2D reference = Noise(c.width, c.height);
        // The run on a single thread is the reference for all the others.
        TextureScaler::Rescale(reference, c.newWidth, c.newHeight, c.bilinear, 1);
        for (int threads : kThreadCounts) {
            // Makes sure that the target is really cut into that many bands; a smaller one would
            // run on the caller and the comparison would prove nothing.
            ASSERT_EQ(TextureScaler::Bands(threads, c.newWidth, c.newHeight).size(),
                      static_cast<std::size_t>(threads));
            engine::Texture2D tex = Noise(c.width, c.height);
            TextureScaler::Rescale(tex, c.newWidth, c.newHeight, c.bilinear, threads);
            const auto expected = reference.GetRawData();
            const auto actual = tex.GetRawData();
            // Compares the raw bytes, and the form with four iterators also fails if the lengths
            // differ.
            EXPECT_TRUE(std::equal(expected.begin(), expected.end(), actual.begin(), actual.end()))
                << c.width << "x" << c.height << " -> " << c.newWidth << "x" << c.newHeight
                << (c.bilinear ? " bilinear, " : " nearest, ") << threads << " threads";
            EXPECT_EQ(TextureScaler::FinishedBands(), threads);
        }
    }
}

TEST(TextureScalerTest, StaysWithinOneLevelOfTheFloatSamplingOnATableOfSizes) {
    struct Case {
        int width, height, newWidth, newHeight;
    };
    // 1 x 1, 1 x N and N x 1 sources, odd ratios both ways, and (last) one large enough that the
    // nearest sampling's float sum rounds to the neighbouring column.
    const Case cases[] = {
        {1, 1, 1, 1},          {1, 1, 5, 3},         {1, 1, 1, 7},          {1, 9, 3, 4},
        {1, 9, 1, 2},          {9, 1, 4, 3},         {9, 1, 20, 1},         {2, 2, 1, 1},
        {7, 3, 10, 5},         {10, 5, 7, 3},        {3, 7, 2, 2},          {13, 17, 1, 1},
        {37, 23, 13, 11},      {37, 23, 80, 50},     {101, 101, 25, 25},    {64, 48, 320, 240},
        {5, 5, 5, 5},          {255, 3, 256, 3},     {16, 16, 17, 15},      {640, 360, 128, 72},
        {640, 360, 1280, 720}, {641, 359, 97, 1001}, {1500, 1200, 701, 433}};
    const engine::TextureFormat formats[] = {engine::TextureFormat::RGBA32, engine::TextureFormat::ARGB32,
                                             engine::TextureFormat::RGB24};
    // Goes up with each source, so each size and format gets its own pixels.
    std::uint32_t seed = 7;
    for (const Case& c : cases) {
        for (const engine::TextureFormat format : formats) {
            // The large pictures once, in one format.
            if (c.width * c.height > 100000 && format != engine::TextureFormat::RGBA32) {
                continue;
            }
            const engine::Texture2D source = Noise(c.width, c.height, format, ++seed);
            for (const bool bilinear : {false, true}) {
                // Computed once for each source and sampling mode and then used for all thread
                // counts.
                const std::vector<engine::Color32> expected =
                    FloatSampling(source, c.newWidth, c.newHeight, bilinear);
                for (const int threads : {1, 3, 15}) {
                    // A fresh copy for each run, as Rescale works in place and a second pass would
                    // start from the small picture.
                    engine::Texture2D tex = source;
                    TextureScaler::Rescale(tex, c.newWidth, c.newHeight, bilinear, threads);
                    ASSERT_EQ(tex.Width(), c.newWidth);
                    ASSERT_EQ(tex.Height(), c.newHeight);
                    ASSERT_EQ(tex.Format(), format);
                    const std::vector<engine::Color32> actual = tex.GetPixels32();
                    // An ASSERT, because the loop below reads expected at each index of actual.
                    ASSERT_EQ(actual.size(), expected.size());
                    // Nearest copies source pixels, so it must pick exactly the same ones.
                    const int tolerance = bilinear ? 1 : 0;
                    // Only the largest difference is kept, so a bad resize gives one message with
                    // its worst pixel instead of thousands.
                    int worst = 0;
                    std::size_t worstAt = 0;
                    for (std::size_t i = 0; i < actual.size(); ++i) {
                        // The 8-bit channels are widened to int before the subtraction, so a
                        // negative difference is possible and abs works on it.
                        const int d = std::max(
                            {std::abs(actual[i].r - expected[i].r), std::abs(actual[i].g - expected[i].g),
                             std::abs(actual[i].b - expected[i].b), std::abs(actual[i].a - expected[i].a)});
                        if (d > worst) {
                            worst = d;
                            worstAt = i;
                        }
                    }
                    // The position is turned back from the flat index: the remainder by the new
                    // width is x, the quotient is y.
                    EXPECT_LE(worst, tolerance)
                        << c.width << "x" << c.height << " -> " << c.newWidth << "x" << c.newHeight
                        << (bilinear ? " bilinear" : " nearest") << ", format " << static_cast<int>(format)
                        << ", " << threads << " threads: pixel ("
                        << worstAt % static_cast<std::size_t>(c.newWidth) << ", "
                        << worstAt / static_cast<std::size_t>(c.newWidth) << ")";
                }
            }
        }
    }
}

TEST(TextureScalerTest, BilinearStaysInsideAOnePixelWideSource) {
    // The next column of a one-pixel-wide source lies past the row; it is clamped to the edge.
    engine::Texture2D tex(1, 2);
    // Alpha is 255 in both pixels and must stay so, while the colours climb by (2 - 1) / 4 = 0.25
    // per row.
    tex.SetPixels32(std::vector<engine::Color32>{{0, 0, 0, 255}, {255, 255, 255, 255}});
    TextureScaler::Rescale(tex, 1, 4, true, 4);
    const std::uint8_t steps[] = {0, 64, 128, 191};
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(tex.GetPixel32(0, y), (engine::Color32{steps[y], steps[y], steps[y], 255})) << y;
    }
}

TEST(TextureScalerTest, ConcurrentResizesDoNotShareTheirWork) {
    engine::Texture2D expectedA = Noise(40, 30);
    engine::Texture2D expectedB = Gradient(30, 40, 3, 5);
    // The second on several bands.
    TextureScaler::Rescale(expectedA, 17, 9, true, 1);
    // Worked out on one thread and before the others start, so the expected picture cannot be
    // affected by what is tested.
    TextureScaler::Rescale(expectedB, 600, 800, false, 1);

    // Each thread works on textures of its own, so the scaler's own workers and state are all that
    // the two have in common.
    std::vector<engine::Texture2D> a(8, Noise(40, 30));
    std::vector<engine::Texture2D> b(8, Gradient(30, 40, 3, 5));
    {
        // Both jthreads join at the end of this block, so the comparisons below read finished
        // pictures.
        std::jthread first([&] {
            for (auto& tex : a) {
                TextureScaler::Rescale(tex, 17, 9, true, 3);
            }
        });
        std::jthread second([&] {
            for (auto& tex : b) {
                // 600 x 800 is large enough for four bands, while the other thread's 17 x 9
                // targets each stay a single band.
                TextureScaler::Rescale(tex, 600, 800, false, 4);
            }
        });
    }
    for (const auto& tex : a) {
        EXPECT_EQ(tex.GetPixels32(), expectedA.GetPixels32());
    }
    for (const auto& tex : b) {
        EXPECT_EQ(tex.GetPixels32(), expectedB.GetPixels32());
    }
}

TEST(TextureScalerTest, KeepsTheFormatAndRefusesAnEmptyTarget) {
    engine::Texture2D tex(8, 8, engine::TextureFormat::RGB24, false);
    // Three bytes per pixel and an uneven target: the format has to survive the change of size.
    TextureScaler::Rescale(tex, 3, 5, false, 2);
    EXPECT_EQ(tex.Format(), engine::TextureFormat::RGB24);
    EXPECT_EQ(tex.Width(), 3);
    EXPECT_EQ(tex.Height(), 5);
    EXPECT_THROW(TextureScaler::Rescale(tex, 0, 5, false), std::invalid_argument);
    EXPECT_THROW(TextureScaler::Rescale(tex, 3, -1, true), std::invalid_argument);
    // A refused call must leave the texture as it was, so the size is still that of the resize
    // above.
    EXPECT_EQ(tex.Width(), 3);
}

TEST(TextureScalerTest, ColorLerpUnclampedExtrapolates) {
    // A factor of 1.5 goes half the distance beyond the second colour: 0 to 1 gives 1.5 and 1 to 0
    // gives -0.5, with no cut at 0 or 1. Equal channels stay at 0.5.
    const engine::Color c = TextureScaler::ColorLerpUnclamped({0, 1, 0.5f, 0}, {1, 0, 0.5f, 1}, 1.5f);
    EXPECT_EQ(c, (engine::Color{1.5f, -0.5f, 0.5f, 1.5f}));
}

} // namespace
