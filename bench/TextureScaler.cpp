// Our texture scaler against a reference resampler, on camera-sized RGBA pictures scaled down
// to a fifth (gallery thumbnails) and up by two.
#include "core/utils/TextureScaler.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb/stb_image_resize.h>
#pragma GCC diagnostic pop

namespace {

std::vector<std::uint8_t> Picture(int width, int height) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    std::uint32_t state = 1;
    for (auto& b : bytes) {
        state = state * 1664525u + 1013904223u;
        b = static_cast<std::uint8_t>(state >> 24);
    }
    return bytes;
}

// Arguments: source width, source height, 0 for a fifth or 1 for twice the size.
void TargetSize(const benchmark::State& state, int& width, int& height, int& newWidth, int& newHeight) {
    width = static_cast<int>(state.range(0));
    height = static_cast<int>(state.range(1));
    const bool up = state.range(2) == 1;
    newWidth = up ? width * 2 : width / 5;
    newHeight = up ? height * 2 : height / 5;
}

void Label(benchmark::State& state, int width, int height, int newWidth, int newHeight) {
    state.SetLabel(std::to_string(width) + "x" + std::to_string(height) + " -> " + std::to_string(newWidth) +
                   "x" + std::to_string(newHeight));
}

void Ours(benchmark::State& state, bool bilinear) {
    int width = 0, height = 0, newWidth = 0, newHeight = 0;
    TargetSize(state, width, height, newWidth, newHeight);
    engine::Texture2D source(width, height);
    source.LoadRawData(Picture(width, height));
    for (auto _ : state) {
        state.PauseTiming();
        engine::Texture2D tex = source;
        state.ResumeTiming();
        TovixCore::TextureScaler::Rescale(tex, newWidth, newHeight, bilinear);
        benchmark::DoNotOptimize(tex.GetRawData().data());
    }
    Label(state, width, height, newWidth, newHeight);
}

void BM_TextureScalerBilinear(benchmark::State& state) {
    Ours(state, true);
}
void BM_TextureScalerNearest(benchmark::State& state) {
    Ours(state, false);
}

void BM_StbResize(benchmark::State& state) {
    int width = 0, height = 0, newWidth = 0, newHeight = 0;
    TargetSize(state, width, height, newWidth, newHeight);
    const std::vector<std::uint8_t> source = Picture(width, height);
    std::vector<std::uint8_t> target(static_cast<std::size_t>(newWidth) *
                                     static_cast<std::size_t>(newHeight) * 4);
    for (auto _ : state) {
        if (stbir_resize_uint8(source.data(), width, height, 0, target.data(), newWidth, newHeight, 0, 4) ==
            0) {
            state.SkipWithError("resize failed");
            break;
        }
        benchmark::DoNotOptimize(target.data());
    }
    Label(state, width, height, newWidth, newHeight);
}

void Cases(benchmark::internal::Benchmark* b) {
    for (int up : {0, 1}) {
        b->Args({1280, 720, up});
        b->Args({1920, 1080, up});
    }
    b->ArgNames({"w", "h", "up"})->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

BENCHMARK(BM_TextureScalerBilinear)->Apply(Cases);
BENCHMARK(BM_TextureScalerNearest)->Apply(Cases);
BENCHMARK(BM_StbResize)->Apply(Cases);

BENCHMARK_MAIN();
