// Logging at capacity: the logger reuses its evicted node, so a full logger allocates nothing
// per entry. Every global allocation of this executable is counted and reported per log.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "core/logging/Logger.h"

namespace {

std::atomic<long long> allocationCount{0};

} // namespace

// Out of line, so the compiler does not pair an inlined malloc() or free() with a
// new-expression or delete-expression it sees around it.
[[gnu::noinline]] void* operator new(std::size_t size) {
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t /*size*/) noexcept {
    std::free(p);
}

namespace {

using Havlora::LogArgs;
using Havlora::Logger;
using Havlora::LogLevel;

void Fill(Logger& logger, const std::string& tag, const std::string& message) {
    for (int i = 0; i < logger.MaxSize(); ++i) {
        logger.Log(LogLevel::Info, tag, message, {});
    }
}

// Runs the loop and reports the allocations it made, per log; a path that must not allocate
// and did is reported as an error.
template <class F>
void Measure(benchmark::State& state, bool mustNotAllocate, F&& logOnce) {
    const long long before = allocationCount.load();
    for (auto _ : state) {
        logOnce();
    }
    const long long made = allocationCount.load() - before;
    state.counters["allocs_per_log"] =
        benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
    if (mustNotAllocate && made != 0) {
        state.SkipWithError("a full logger allocated while logging");
    }
}

// The app's path: a finished line within the small-string buffer, no arguments.
void BM_LogAtCapacity(benchmark::State& state) {
    Logger logger;
    const std::string tag = "info";
    const std::string message = "short line";
    Fill(logger, tag, message);
    const LogArgs none;
    Measure(state, true, [&] { logger.Log(LogLevel::Info, tag, message, none); });
}
BENCHMARK(BM_LogAtCapacity);

// The same with the console's kind of subscriber listening.
void BM_LogAtCapacityAnnounced(benchmark::State& state) {
    Logger logger;
    const std::string tag = "info";
    const std::string message = "short line";
    Fill(logger, tag, message);
    long long seen = 0;
    logger.NewLog().Add([&seen](const Havlora::Log&) { ++seen; });
    const LogArgs none;
    Measure(state, true, [&] { logger.Log(LogLevel::Info, tag, message, none); });
    benchmark::DoNotOptimize(seen);
}
BENCHMARK(BM_LogAtCapacityAnnounced);

// A line far beyond the small-string buffer: the reused node's strings keep their buffers.
void BM_LogAtCapacityLongMessage(benchmark::State& state) {
    Logger logger;
    const std::string message(400, 'x');
    const std::string tag = "a tag longer than the small buffer";
    Fill(logger, tag, message);
    const LogArgs none;
    Measure(state, true, [&] { logger.Log(LogLevel::Info, tag, message, none); });
}
BENCHMARK(BM_LogAtCapacityLongMessage);

// Formatting builds a new text, which allocates once it outgrows the small-string buffer;
// shown for comparison.
void BM_LogAtCapacityFormatted(benchmark::State& state) {
    Logger logger;
    const std::string tag = "info";
    Fill(logger, tag, "short line");
    const std::string format = "player {0} reached level {1} of the forest";
    const LogArgs args = {"Ada", "12"};
    Measure(state, false, [&] { logger.Log(LogLevel::Info, tag, format, args); });
}
BENCHMARK(BM_LogAtCapacityFormatted);

} // namespace

BENCHMARK_MAIN();
