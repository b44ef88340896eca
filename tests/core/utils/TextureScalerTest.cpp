#include "core/utils/TextureScaler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

namespace {

using TovixCore::TextureScaler;
using Band = TextureScaler::ThreadData;

constexpr int kThreadCounts[] = {1, 2, 4, 7};

// A texture whose pixel (x, y) is (x * xStep, y * yStep, 7, 255 - x).
engine::Texture2D Gradient(int width, int height, int xStep = 1, int yStep = 1) {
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
    std::uint32_t state = 12345;
    for (int i = 0; i < width * height; ++i) {
        state = state * 1103515245u + 12345u;
        pixels.push_back({static_cast<std::uint8_t>(state >> 24), static_cast<std::uint8_t>(state >> 16),
                          static_cast<std::uint8_t>(state >> 8), static_cast<std::uint8_t>(state >> 4)});
    }
    tex.SetPixels32(pixels);
    return tex;
}

TEST(TextureScalerTest, BandsCutRowsAndLeaveTheRemainderToTheCaller) {
    struct Case {
        int processors;
        int height;
        std::vector<Band> bands;
    };
    const std::vector<Case> cases = {
        {4, 10, {{0, 2}, {2, 4}, {4, 6}, {6, 10}}},
        {1, 10, {{0, 10}}}, // one processor: no threads
        {4, 1, {{0, 1}}},   // one row: no threads
        {7, 3, {{0, 1}, {1, 2}, {2, 3}}},
        {2, 7, {{0, 3}, {3, 7}}},
        {0, 5, {{0, 5}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextureScaler::Bands(c.processors, c.height), c.bands)
            << c.processors << " processors, height " << c.height;
    }
}

TEST(TextureScalerTest, NearestHalvingTakesEvenColumnsAndRows) {
    for (int threads : kThreadCounts) {
        engine::Texture2D tex = Gradient(4, 4, 10, 20);
        TextureScaler::Rescale(tex, 2, 2, false, threads);
        ASSERT_EQ(tex.Width(), 2);
        ASSERT_EQ(tex.Height(), 2);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 2; ++x) {
                const engine::Color32 expected{static_cast<std::uint8_t>(20 * x),
                                               static_cast<std::uint8_t>(40 * y), 7,
                                               static_cast<std::uint8_t>(255 - 2 * x)};
                EXPECT_EQ(tex.GetPixel32(x, y), expected)
                    << threads << " threads, (" << x << ", " << y << ")";
            }
        }
        EXPECT_EQ(tex.ApplyCount(), 1);
    }
}

TEST(TextureScalerTest, BilinearInterpolatesEveryChannelBetweenNeighbours) {
    // 2 x 2 to 4 x 4: ratio 1 / (4 / 1) = 0.25, so each step moves a quarter of the way.
    engine::Texture2D tex(2, 2);
    tex.SetPixels32(
        std::vector<engine::Color32>{{0, 0, 0, 255}, {255, 0, 0, 0}, {0, 255, 0, 255}, {255, 255, 0, 0}});
    TextureScaler::Rescale(tex, 4, 4, true, 2);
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
        const engine::Texture2D source = tex;
        TextureScaler::Rescale(tex, 25, 25, true, threads);
        EXPECT_EQ(tex.GetPixel32(1, 1), source.GetPixel32(4, 4)) << threads << " threads";
        EXPECT_EQ(tex.GetPixel32(24, 24), source.GetPixel32(96, 96)) << threads << " threads";
    }
}

TEST(TextureScalerTest, ResultDoesNotDependOnTheThreadCount) {
    struct Case {
        int width, height, newWidth, newHeight;
        bool bilinear;
    };
    const Case cases[] = {
        {37, 23, 13, 11, false}, {37, 23, 13, 11, true}, {37, 23, 80, 50, false},
        {37, 23, 80, 50, true},  {10, 10, 3, 1, true},   {9, 14, 9, 14, true},
    };
    for (const Case& c : cases) {
        engine::Texture2D reference = Noise(c.width, c.height);
        TextureScaler::Rescale(reference, c.newWidth, c.newHeight, c.bilinear, 1);
        for (int threads : kThreadCounts) {
            engine::Texture2D tex = Noise(c.width, c.height);
            TextureScaler::Rescale(tex, c.newWidth, c.newHeight, c.bilinear, threads);
            const auto expected = reference.GetRawData();
            const auto actual = tex.GetRawData();
            EXPECT_TRUE(std::equal(expected.begin(), expected.end(), actual.begin(), actual.end()))
                << c.width << "x" << c.height << " -> " << c.newWidth << "x" << c.newHeight
                << (c.bilinear ? " bilinear, " : " nearest, ") << threads << " threads";
            EXPECT_EQ(TextureScaler::FinishedBands(),
                      static_cast<int>(TextureScaler::Bands(threads, c.newHeight).size()));
        }
    }
}

TEST(TextureScalerTest, BilinearStaysInsideAOnePixelWideSource) {
    // The next column of a one-pixel-wide source lies past the row; it is clamped to the edge.
    engine::Texture2D tex(1, 2);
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
    TextureScaler::Rescale(expectedA, 17, 9, true, 1);
    TextureScaler::Rescale(expectedB, 60, 80, false, 1);

    std::vector<engine::Texture2D> a(8, Noise(40, 30));
    std::vector<engine::Texture2D> b(8, Gradient(30, 40, 3, 5));
    {
        std::jthread first([&] {
            for (auto& tex : a) {
                TextureScaler::Rescale(tex, 17, 9, true, 3);
            }
        });
        std::jthread second([&] {
            for (auto& tex : b) {
                TextureScaler::Rescale(tex, 60, 80, false, 4);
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
    TextureScaler::Rescale(tex, 3, 5, false, 2);
    EXPECT_EQ(tex.Format(), engine::TextureFormat::RGB24);
    EXPECT_EQ(tex.Width(), 3);
    EXPECT_EQ(tex.Height(), 5);
    EXPECT_THROW(TextureScaler::Rescale(tex, 0, 5, false), std::invalid_argument);
    EXPECT_THROW(TextureScaler::Rescale(tex, 3, -1, true), std::invalid_argument);
    EXPECT_EQ(tex.Width(), 3);
}

TEST(TextureScalerTest, ColorLerpUnclampedExtrapolates) {
    const engine::Color c = TextureScaler::ColorLerpUnclamped({0, 1, 0.5f, 0}, {1, 0, 0.5f, 1}, 1.5f);
    EXPECT_EQ(c, (engine::Color{1.5f, -0.5f, 0.5f, 1.5f}));
}

} // namespace
