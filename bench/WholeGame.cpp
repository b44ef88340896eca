// CPU per frame of a whole game: the game scene of a world with every feedback and monster,
// over the simulated phone whose scripted child brushes the zone asked for, 120 s at 60 frames
// a second. The goal is 50 us a frame of the app's own work; the ratio to it is reported. The
// phone's filming (drawing the child and writing its detector's messages) is measured apart and
// taken out, as a phone does it beside the app; reading those messages stays in. The camera
// films a small picture: drawing and copying a full one is the phone's and the renderer's work.

#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/composition/ProjectContext.h"
#include "app/game/GameScene.h"
#include "bridge/pictures/GenericGalleryWrapper.h"
#include "engine/Engine.h"
#include "game/loop/TovixGame.h"
#include "game/tutorials/TovixTutorial.h"
#include "platform/phone/SimulatedPhone.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kGoalMicroseconds = 50;

// CPU time of this thread: what the goal counts, whatever else the machine runs.
double ThreadCpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_WholeGame(benchmark::State& state) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("tovix-bench-" + std::to_string(::getpid()));
    double frames = 0;
    double seconds = 0;
    double filming = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::Engine engine;
        engine.Settings().SetString(Havlora::GenericGalleryWrapper::persistentDataPathKey, folder.string());
        platform::SimulatedPhone phone(engine);
        TovixApp::ProjectContext context;
        context.Install(engine, engine.Services());
        const auto scene = TovixApp::GameScene::Build(engine, {"", 64, 36});
        // A plain game: a new profile's first one is paused by its lesson.
        if (auto* lesson = engine.FindWithTag(Havlora::TovixTutorial::TutorialTag)) {
            engine.Destroy(*lesson);
        }
        // Through the face lock: the set-up is not what is measured.
        for (int i = 0; i < 60 * 60 && !scene.game->IsGameStart(); ++i) {
            engine.Tick(kFrame);
        }
        if (!scene.game->IsGameStart()) {
            state.SkipWithError("the face lock never opened");
            break;
        }
        state.ResumeTiming();
        const double filmedBefore = phone.CameraController().FilmingSeconds();
        const double start = ThreadCpuSeconds();
        for (int i = 0; i < 60 * 600 && !scene.game->IsGameEnd(); ++i) {
            engine.Tick(kFrame);
            frames += 1;
        }
        seconds += ThreadCpuSeconds() - start;
        filming += phone.CameraController().FilmingSeconds() - filmedBefore;
    }
    std::filesystem::remove_all(folder);
    const double perFrame = frames > 0 ? seconds / frames * 1e6 : 0;
    const double phonePerFrame = frames > 0 ? filming / frames * 1e6 : 0;
    state.counters["us_per_frame"] = perFrame;
    state.counters["phone_us_per_frame"] = phonePerFrame;
    state.counters["app_us_per_frame"] = perFrame - phonePerFrame;
    state.counters["ratio_to_goal"] = (perFrame - phonePerFrame) / kGoalMicroseconds;
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WholeGame)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
