// The cost of one engine frame with a scene of many objects, each with a small component.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/Engine.h"

namespace {

// Does next to nothing per update, so the tick's time is mostly the engine's own work.
class Spinner : public engine::Component {
public:
    float angle = 0;

protected:
    void Update() override { angle += GetEngine().GetTime().deltaTime; }
};

void BM_EngineTick(benchmark::State& state) {
    engine::Engine engine;
    const auto count = static_cast<int>(state.range(0));
    // Each round makes a parent and a child with a Spinner each: Arg(100) gives 200 objects.
    for (int i = 0; i < count; ++i) {
        auto& parent = engine.CreateObject("Object" + std::to_string(i));
        parent.AddComponent<Spinner>();
        parent.CreateChild("Child").AddComponent<Spinner>();
    }
    for (auto _ : state) {
        engine.Tick(1.0f / 60.0f);
    }
    // Two updates per parent, so Arg(1000) counts 2000 items a tick.
    state.SetItemsProcessed(state.iterations() * count * 2);
}
BENCHMARK(BM_EngineTick)->Arg(100)->Arg(1000);

void BM_EngineFind(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < 1000; ++i) {
        engine.CreateObject("Object" + std::to_string(i));
    }
    for (auto _ : state) {
        // The last object made, the longest way for a search that goes in order of creation.
        benchmark::DoNotOptimize(engine.Find("Object999"));
    }
}
BENCHMARK(BM_EngineFind);

} // namespace

BENCHMARK_MAIN();
