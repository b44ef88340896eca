// Our texture scaler against a reference resampler (stb's, single-threaded) and against a plain
// copy of the target's bytes, on camera-sized RGBA pictures scaled down to a fifth (gallery
// thumbnails) and up by two. Every case is timed around the work alone (manual time); the
// counters give stb / ours (how many times faster than stb) and ours / copy.
#include "core/utils/TextureScaler.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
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

// Seconds per resize of the reference cases measured so far in this run, by argument list.
using Key = std::vector<std::int64_t>;
std::map<Key, double>& StbSeconds() {
    static std::map<Key, double> seconds;
    return seconds;
}
std::map<Key, double>& CopySeconds() {
    static std::map<Key, double> seconds;
    return seconds;
}
Key CaseKey(const benchmark::State& state) {
    return {state.range(0), state.range(1), state.range(2)};
}

double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool StbResize(const std::vector<std::uint8_t>& source, int width, int height,
               std::vector<std::uint8_t>& target, int newWidth, int newHeight) {
    return stbir_resize_uint8(source.data(), width, height, 0, target.data(), newWidth, newHeight, 0, 4) != 0;
}

// stb's time for this case: the one its own benchmark measured earlier in the run, or (when a
// filter left that out) a few resizes timed here.
double StbSecondsFor(const benchmark::State& state) {
    const auto found = StbSeconds().find(CaseKey(state));
    if (found != StbSeconds().end()) {
        return found->second;
    }
    int width = 0, height = 0, newWidth = 0, newHeight = 0;
    TargetSize(state, width, height, newWidth, newHeight);
    const std::vector<std::uint8_t> source = Picture(width, height);
    std::vector<std::uint8_t> target(static_cast<std::size_t>(newWidth) *
                                     static_cast<std::size_t>(newHeight) * 4);
    double total = 0;
    int runs = 0;
    for (; runs < 3 || (runs < 50 && total < 0.3); ++runs) {
        const auto start = std::chrono::steady_clock::now();
        StbResize(source, width, height, target, newWidth, newHeight);
        total += Seconds(start);
    }
    return StbSeconds()[CaseKey(state)] = total / runs;
}

// Ours with the ratio stb / ours (above 1: ours is faster) and, when the plain copy ran before
// in this run, ours / copy (how far above the cost of writing the target once).
void Ours(benchmark::State& state, bool bilinear) {
    int width = 0, height = 0, newWidth = 0, newHeight = 0;
    TargetSize(state, width, height, newWidth, newHeight);
    engine::Texture2D source(width, height);
    source.LoadRawData(Picture(width, height));
    double total = 0;
    for (auto _ : state) {
        engine::Texture2D tex = source;
        const auto start = std::chrono::steady_clock::now();
        TovixCore::TextureScaler::Rescale(tex, newWidth, newHeight, bilinear);
        benchmark::DoNotOptimize(tex.GetRawData().data());
        const double seconds = Seconds(start);
        state.SetIterationTime(seconds);
        total += seconds;
    }
    const double ours = total / static_cast<double>(state.iterations());
    state.counters["stb/ours"] = StbSecondsFor(state) / ours;
    const auto copy = CopySeconds().find(CaseKey(state));
    if (copy != CopySeconds().end()) {
        state.counters["ours/copy"] = ours / copy->second;
    }
    Label(state, width, height, newWidth, newHeight);
}

void BM_TextureScalerBilinear(benchmark::State& state) {
    Ours(state, true);
}
void BM_TextureScalerNearest(benchmark::State& state) {
    Ours(state, false);
}

// stb's single-threaded resampler on the same pictures, the reference to beat.
void BM_TextureScalerStb(benchmark::State& state) {
    int width = 0, height = 0, newWidth = 0, newHeight = 0;
    TargetSize(state, width, height, newWidth, newHeight);
    const std::vector<std::uint8_t> source = Picture(width, height);
    std::vector<std::uint8_t> target(static_cast<std::size_t>(newWidth) *
                                     static_cast<std::size_t>(newHeight) * 4);
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool done = StbResize(source, width, height, target, newWidth, newHeight);
        benchmark::DoNotOptimize(target.data());
        const double seconds = Seconds(start);
        if (!done) {
            state.SkipWithError("resize failed");
            break;
        }
        state.SetIterationTime(seconds);
        total += seconds;
    }
    if (state.iterations() > 0) {
        StbSeconds()[CaseKey(state)] = total / static_cast<double>(state.iterations());
    }
    state.counters["stb/ours"] = 1;
    Label(state, width, height, newWidth, newHeight);
}

// The limit: a plain copy of the target's bytes into a new buffer, on one thread (allocating
// and writing the target once, which every resize must do too).
void BM_TextureScalerCopy(benchmark::State& state) {
    int width = 0, height = 0, newWidth = 0, newHeight = 0;
    TargetSize(state, width, height, newWidth, newHeight);
    const std::vector<std::uint8_t> bytes = Picture(newWidth, newHeight);
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::uint8_t> copy(bytes.begin(), bytes.end());
        benchmark::DoNotOptimize(copy.data());
        const double seconds = Seconds(start);
        state.SetIterationTime(seconds);
        total += seconds;
    }
    const double copy = total / static_cast<double>(state.iterations());
    CopySeconds()[CaseKey(state)] = copy;
    state.counters["stb/ours"] = StbSecondsFor(state) / copy;
    state.counters["ours/copy"] = 1;
    Label(state, width, height, newWidth, newHeight);
}

void Cases(benchmark::internal::Benchmark* b) {
    for (int up : {0, 1}) {
        b->Args({1280, 720, up});
        b->Args({1920, 1080, up});
    }
    b->ArgNames({"w", "h", "up"})->Unit(benchmark::kMillisecond)->UseManualTime();
}

} // namespace

// Registered in this order so the references run first; the filter "TextureScaler" runs all four.
BENCHMARK(BM_TextureScalerStb)->Apply(Cases);
BENCHMARK(BM_TextureScalerCopy)->Apply(Cases);
BENCHMARK(BM_TextureScalerBilinear)->Apply(Cases);
BENCHMARK(BM_TextureScalerNearest)->Apply(Cases);

BENCHMARK_MAIN();
