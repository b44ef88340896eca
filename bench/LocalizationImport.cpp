// Importing a text table of 50,000 rows in eight languages, as the table tooling does, with the
// debug console listening. The reference is the least any import does with the same bytes: the
// reader alone, which splits them into rows and cells. The import should cost a small multiple
// of the reader at every size (the complexity fit says linear); "import/reader" is that multiple.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "core/localization/LocalizationParser.h"
#include "core/localization/LocalizationTextTable.h"
#include "core/logging/DebugConsolePrefab.h"
#include "core/logging/Logger.h"
#include "core/logging/MobileDebugView.h"
#include "engine/Engine.h"

namespace {

using Havlora::LocalizationParser;
using Havlora::LocalizationTextTable;

constexpr int kRows = 50000;

// Eight languages, or the first seven.
std::string Table(int rows, bool chinese = true) {
    const int languages = chinese ? 8 : 7;
    std::string content =
        chinese ? "Texts,ENG,FRA,SPA,ITA,GER,NDL,SWE,CHI\n" : "Texts,ENG,FRA,SPA,ITA,GER,NDL,SWE\n";
    const char* texts[] = {"Play, then brush", "Jouer",  "Jugar", "Giocare",
                           "Spielen",          "Spelen", "Spela", "\"\"quoted\"\" text"};
    for (int i = 0; i < rows; ++i) {
        const std::string n = std::to_string(i);
        content += "Menu_item_" + n;
        for (int j = 0; j < languages; ++j) {
            content += ",\"" + std::string(texts[j]) + " " + n + "\"";
        }
        content += '\n';
    }
    return content;
}

double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The reader alone over that content, per run.
double ReaderSeconds(const std::string& content) {
    constexpr int runs = 3;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i) {
        const LocalizationParser parser(content);
        benchmark::DoNotOptimize(parser.Rows().data());
    }
    return Seconds(start) / runs;
}

struct Console {
    Console() {
        auto& console = Havlora::DebugConsolePrefab::Build(engine);
        console.GetComponent<Havlora::MobileDebugView>()->InjectBindings(logger);
    }
    engine::Engine engine;
    std::shared_ptr<Havlora::Logger> logger = std::make_shared<Havlora::Logger>();
};

void BM_LocalizationImport(benchmark::State& state) {
    const Console console;
    const std::string content = Table(static_cast<int>(state.range(0)));
    double total = 0;
    for (auto _ : state) {
        LocalizationTextTable table;
        const auto start = std::chrono::steady_clock::now();
        const bool loaded = table.LoadFromContent(content);
        const double seconds = Seconds(start);
        state.SetIterationTime(seconds);
        total += seconds;
        if (!loaded || table.GetIndetifiers().size() != static_cast<std::size_t>(state.range(0))) {
            state.SkipWithError("the import did not store every row");
            return;
        }
    }
    state.counters["import/reader"] =
        total / static_cast<double>(state.iterations()) / ReaderSeconds(content);
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(content.size()));
}
BENCHMARK(BM_LocalizationImport)
    ->RangeMultiplier(2)
    ->Range(kRows / 8, kRows)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The full table, then a file of one entry in a language it lacks: every identifier gains a cell.
void BM_LocalizationNewLanguage(benchmark::State& state) {
    const Console console;
    LocalizationTextTable full;
    if (!full.LoadFromContent(Table(static_cast<int>(state.range(0)), false))) {
        state.SkipWithError("the table did not load");
        return;
    }
    const std::string more = "Texts,ENG,CHI\nMenu_new,\"New\",\"Xin\"\n";
    for (auto _ : state) {
        state.PauseTiming();
        LocalizationTextTable table = full;
        state.ResumeTiming();
        benchmark::DoNotOptimize(table.LoadFromContent(more));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LocalizationNewLanguage)
    ->RangeMultiplier(2)
    ->Range(kRows / 8, kRows)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_LocalizationReader(benchmark::State& state) {
    const std::string content = Table(kRows);
    for (auto _ : state) {
        const LocalizationParser parser(content);
        benchmark::DoNotOptimize(parser.Rows().data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(content.size()));
}
BENCHMARK(BM_LocalizationReader)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
