// The webcam shader's per-frame work: a 1280 x 720 camera preview turned by 270 degrees and
// mirrored into the 720 x 1280 display texture (RGBA to ARGB), beside a plain copy of the same
// bytes in the same run. The counter rotate/copy is how many copies one frame costs; the goal is
// at most 2. The sampled case (a turn that is no quarter turn) is there for comparison.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "bridge/camera/WebcamRotationShader.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

engine::Texture2D Preview() {
    engine::Texture2D texture(kWidth, kHeight, engine::TextureFormat::RGBA32, false);
    std::vector<std::uint8_t> bytes(texture.GetRawData().size());
    std::uint32_t state = 1;
    for (auto& b : bytes) {
        state = state * 1664525u + 1013904223u;
        b = static_cast<std::uint8_t>(state >> 24);
    }
    texture.LoadRawData(bytes);
    return texture;
}

engine::Material Webcam(float rotation) {
    engine::Material material(Havlora::WebcamRotationShader::Create());
    material.SetMatrix(Havlora::WebcamRotationShader::kRotation, engine::Matrix4x4::RotationZ(-rotation));
    material.SetFloat(Havlora::WebcamRotationShader::kFlip, 0.0f);
    return material;
}

double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double& CopySeconds() {
    static double seconds = 0;
    return seconds;
}

// The same bytes copied as they are, into a texture of the same size and format.
double TimeCopies(benchmark::State* state, int runs) {
    const engine::Texture2D source = Preview();
    engine::Texture2D target(kWidth, kHeight, engine::TextureFormat::RGBA32, false);
    double total = 0;
    int count = 0;
    auto once = [&] {
        const auto start = std::chrono::steady_clock::now();
        target.LoadRawData(source.GetRawData());
        benchmark::DoNotOptimize(target.GetRawData().data());
        const double seconds = Seconds(start);
        total += seconds;
        ++count;
        return seconds;
    };
    if (state != nullptr) {
        for (auto _ : *state) {
            state->SetIterationTime(once());
        }
    } else {
        for (int i = 0; i < runs; ++i) {
            once();
        }
    }
    return total / count;
}

void BM_WebcamPlainCopy(benchmark::State& state) {
    CopySeconds() = TimeCopies(&state, 0);
    state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
}

void Rotate(benchmark::State& state, float rotation, int targetWidth, int targetHeight) {
    const engine::Texture2D source = Preview();
    engine::RenderTexture display(targetWidth, targetHeight, 0);
    const engine::Material material = Webcam(rotation);
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine::Graphics::Blit(source, display, material);
        benchmark::DoNotOptimize(display.GetRawData().data());
        const double seconds = Seconds(start);
        state.SetIterationTime(seconds);
        total += seconds;
    }
    if (CopySeconds() == 0) {
        CopySeconds() = TimeCopies(nullptr, 50);
    }
    state.counters["rotate/copy"] = total / static_cast<double>(state.iterations()) / CopySeconds();
    state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
}

void BM_WebcamRotateFlip(benchmark::State& state) {
    Rotate(state, 270, kHeight, kWidth);
}

void BM_WebcamSampled(benchmark::State& state) {
    Rotate(state, 30, kHeight, kWidth);
}

} // namespace

BENCHMARK(BM_WebcamPlainCopy)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WebcamRotateFlip)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WebcamSampled)->UseManualTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
