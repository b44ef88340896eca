// Parsing picture URIs: a URI of n bytes made of dot segments ("/a/.."), up to the longest one
// allowed, should cost time linear in n (the complexity fit says so); a hostile one far beyond the
// bound ("/a" 200,000 times) is refused by its length, before any parsing.
#include "bridge/pictures/Uri.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string DotSegments(std::size_t length) {
    std::string text = "https://host";
    while (text.size() + 5 <= length) {
        text += "/a/..";
    }
    return text + "/b";
}

void BM_UriWithDotSegments(benchmark::State& state) {
    const std::string text = DotSegments(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        const Uri uri(text);
        benchmark::DoNotOptimize(uri.AbsolutePath());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_UriWithDotSegments)
    ->RangeMultiplier(2)
    ->Range(256, static_cast<int>(Uri::maxLength) - 2)
    ->Complexity();

void BM_UriFarBeyondTheBound(benchmark::State& state) {
    std::string text = "https://host";
    for (int i = 0; i < 200000; ++i) {
        text += "/a";
    }
    for (auto _ : state) {
        const Uri uri(text);
        benchmark::DoNotOptimize(uri.IsAbsoluteUri());
    }
}
BENCHMARK(BM_UriFarBeyondTheBound);

} // namespace

BENCHMARK_MAIN();
