// Our texture scaler against a reference resampler (stb's, single-threaded) and against a plain
// copy of the target's bytes, on RGBA pictures of camera sizes scaled down to a fifth (gallery
// thumbnails) and up by two. Ours runs twice: on the caller's thread alone and as it ships (its
// workers for large targets). Every case is timed around the work alone (manual time).
//
// Counters: stb/ours, how many times faster than stb (the goal: at least 3, one thread or not);
// one/ours, the one-thread time over the shipped one, both timed in the same iterations (the
// goal: never below 1, thumbnails included); ours/copy, how far above writing the target once.
#include "core/utils/TextureScaler.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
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
struct Size {
    int width = 0, height = 0, newWidth = 0, newHeight = 0;

    explicit Size(const benchmark::State& state)
        : width(static_cast<int>(state.range(0))), height(static_cast<int>(state.range(1))) {
        const bool up = state.range(2) == 1;
        newWidth = up ? width * 2 : width / 5;
        newHeight = up ? height * 2 : height / 5;
    }
    std::size_t TargetBytes() const {
        return static_cast<std::size_t>(newWidth) * static_cast<std::size_t>(newHeight) * 4;
    }
    std::string Label() const {
        return std::to_string(width) + "x" + std::to_string(height) + " -> " + std::to_string(newWidth) +
               "x" + std::to_string(newHeight);
    }
};

// Seconds per resize measured so far in this run, by what ran and its arguments.
enum class Run { Stb, Copy };
using Key = std::tuple<Run, std::int64_t, std::int64_t, std::int64_t>;
std::map<Key, double>& Measured() {
    static std::map<Key, double> seconds;
    return seconds;
}
Key KeyOf(Run run, const benchmark::State& state) {
    return {run, state.range(0), state.range(1), state.range(2)};
}

double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Times `once` over the benchmark's iterations, each after an untimed `prepare`; returns the
// mean.
template <class Prepare, class Once>
double Time(benchmark::State& state, Prepare&& prepare, Once&& once) {
    double total = 0;
    for (auto _ : state) {
        prepare();
        const auto start = std::chrono::steady_clock::now();
        once();
        const double seconds = Seconds(start);
        state.SetIterationTime(seconds);
        total += seconds;
    }
    return total / static_cast<double>(state.iterations());
}

bool StbResize(const std::vector<std::uint8_t>& source, const Size& size, std::vector<std::uint8_t>& target) {
    return stbir_resize_uint8(source.data(), size.width, size.height, 0, target.data(), size.newWidth,
                              size.newHeight, 0, 4) != 0;
}

// stb's time for this case: the one its own benchmark measured earlier in the run, or (when a
// filter left that out) a few resizes timed here.
double StbSeconds(const benchmark::State& state) {
    const auto found = Measured().find(KeyOf(Run::Stb, state));
    if (found != Measured().end()) {
        return found->second;
    }
    const Size size(state);
    const std::vector<std::uint8_t> source = Picture(size.width, size.height);
    std::vector<std::uint8_t> target(size.TargetBytes());
    double total = 0;
    int runs = 0;
    for (; runs < 3 || (runs < 50 && total < 0.3); ++runs) {
        const auto start = std::chrono::steady_clock::now();
        StbResize(source, size, target);
        total += Seconds(start);
    }
    return Measured()[KeyOf(Run::Stb, state)] = total / runs;
}

// Ours, on the caller alone (processors 1) or as it ships. The shipped run also times the
// one-thread resize in each iteration, in turns with its own, so one/ours compares the two under
// the same load of the machine.
void Ours(benchmark::State& state, bool bilinear, bool oneThread) {
    const Size size(state);
    engine::Texture2D source(size.width, size.height);
    source.LoadRawData(Picture(size.width, size.height));
    const int processors = oneThread ? 1 : TovixCore::TextureScaler::DefaultProcessorCount();
    engine::Texture2D tex = source;
    const auto resize = [&](int threads) {
        tex = source;
        const auto start = std::chrono::steady_clock::now();
        TovixCore::TextureScaler::Rescale(tex, size.newWidth, size.newHeight, bilinear, threads);
        benchmark::DoNotOptimize(tex.GetRawData().data());
        return Seconds(start);
    };
    double total = 0;
    double alone = 0;
    bool aloneFirst = false;
    for (auto _ : state) {
        aloneFirst = !aloneFirst;
        if (!oneThread && aloneFirst) {
            alone += resize(1);
        }
        const double seconds = resize(processors);
        if (!oneThread && !aloneFirst) {
            alone += resize(1);
        }
        state.SetIterationTime(seconds);
        total += seconds;
    }
    const double ours = total / static_cast<double>(state.iterations());
    if (!oneThread) {
        state.counters["one/ours"] = alone / total;
    }
    state.counters["stb/ours"] = StbSeconds(state) / ours;
    if (const auto copy = Measured().find(KeyOf(Run::Copy, state)); copy != Measured().end()) {
        state.counters["ours/copy"] = ours / copy->second;
    }
    state.SetLabel(size.Label());
}

void BM_TextureScalerBilinearOneThread(benchmark::State& state) {
    Ours(state, true, true);
}
void BM_TextureScalerNearestOneThread(benchmark::State& state) {
    Ours(state, false, true);
}
void BM_TextureScalerBilinear(benchmark::State& state) {
    Ours(state, true, false);
}
void BM_TextureScalerNearest(benchmark::State& state) {
    Ours(state, false, false);
}

// stb's single-threaded resampler on the same pictures, the reference to beat.
void BM_TextureScalerStb(benchmark::State& state) {
    const Size size(state);
    const std::vector<std::uint8_t> source = Picture(size.width, size.height);
    std::vector<std::uint8_t> target(size.TargetBytes());
    bool done = true;
    const double stb = Time(
        state, [] {},
        [&] {
            done = StbResize(source, size, target) && done;
            benchmark::DoNotOptimize(target.data());
        });
    if (!done) {
        state.SkipWithError("resize failed");
        return;
    }
    Measured()[KeyOf(Run::Stb, state)] = stb;
    state.counters["stb/ours"] = 1;
    state.SetLabel(size.Label());
}

// The limit: a plain copy of the target's bytes into a new buffer, on one thread (allocating
// and writing the target once, which every resize must do too).
void BM_TextureScalerCopy(benchmark::State& state) {
    const Size size(state);
    const std::vector<std::uint8_t> bytes = Picture(size.newWidth, size.newHeight);
    const double copy = Time(
        state, [] {},
        [&] {
            std::vector<std::uint8_t> target(bytes.begin(), bytes.end());
            benchmark::DoNotOptimize(target.data());
        });
    Measured()[KeyOf(Run::Copy, state)] = copy;
    state.counters["stb/ours"] = StbSeconds(state) / copy;
    state.counters["ours/copy"] = 1;
    state.SetLabel(size.Label());
}

void Cases(benchmark::internal::Benchmark* b) {
    for (int up : {0, 1}) {
        b->Args({640, 360, up});
        b->Args({1280, 720, up});
        b->Args({1920, 1080, up});
    }
    b->ArgNames({"w", "h", "up"})->Unit(benchmark::kMillisecond)->UseManualTime();
}

} // namespace

// Registered in this order so the references run first; the filter "TextureScaler" runs them all.
BENCHMARK(BM_TextureScalerStb)->Apply(Cases);
BENCHMARK(BM_TextureScalerCopy)->Apply(Cases);
BENCHMARK(BM_TextureScalerBilinearOneThread)->Apply(Cases);
BENCHMARK(BM_TextureScalerNearestOneThread)->Apply(Cases);
BENCHMARK(BM_TextureScalerBilinear)->Apply(Cases);
BENCHMARK(BM_TextureScalerNearest)->Apply(Cases);

BENCHMARK_MAIN();
