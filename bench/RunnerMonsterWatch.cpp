// CPU per frame of a whole plain game of the game scene on the simulated phone (120 s at 60
// frames a second) with the desktop runner's monster watching: the enemies' own events, as the
// runner follows them (ours), against walking the loaded scenes for every enemy each frame, the
// way it once did (the reference). Both play the same game in the same run. Reported: the
// microseconds per frame of each, the game's frame and the watching together (the events'
// callbacks run inside the frame), ours over the reference, and the walk's own share of the
// reference's frame.

#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/composition/ProjectContext.h"
#include "app/game/GameScene.h"
#include "bridge/pictures/GenericGalleryWrapper.h"
#include "cli/EnemyWatcher.h"
#include "cli/GameRecord.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "game/enemies/TovixEnemy.h"
#include "game/loop/TovixGame.h"
#include "game/tutorials/TovixTutorial.h"
#include "platform/phone/SimulatedPhone.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

double ThreadCpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The reference: every enemy found by walking the scenes, numbered by a table of weak handles,
// and those not found any more told gone.
class SceneWalk {
public:
    explicit SceneWalk(TovixCli::GameRecord& record) : record_(record) {}

    void Look(engine::Engine& engine, double time) {
        std::vector<Havlora::TovixEnemy*> found;
        const auto collect = [&](const engine::Scene& scene) {
            for (const auto& root : scene.Roots()) {
                if (root->ActiveSelf()) {
                    auto enemies = root->GetComponentsInChildren<Havlora::TovixEnemy>();
                    found.insert(found.end(), enemies.begin(), enemies.end());
                }
            }
        };
        for (const auto& scene : engine.Scenes().Loaded()) {
            collect(*scene);
        }
        collect(engine.Scenes().Persistent());
        std::set<int> seen;
        for (Havlora::TovixEnemy* enemy : found) {
            const int id = IdOf(*enemy);
            seen.insert(id);
            record_.EnemySeen(time, {id, static_cast<std::int32_t>(enemy->Type()), enemy->GetLife(),
                                     enemy->IsAlreadyDead()});
        }
        for (const auto& [handle, id] : watched_) {
            if (!seen.contains(id)) {
                record_.EnemyGone(time, id);
            }
        }
        std::erase_if(watched_, [](const auto& entry) { return entry.first.expired(); });
    }

private:
    int IdOf(Havlora::TovixEnemy& enemy) {
        for (const auto& [handle, id] : watched_) {
            if (handle.lock().get() == &enemy) {
                return id;
            }
        }
        watched_.emplace_back(enemy.WeakFromThis<Havlora::TovixEnemy>(), ++lastId_);
        return lastId_;
    }

    TovixCli::GameRecord& record_;
    std::vector<std::pair<std::weak_ptr<Havlora::TovixEnemy>, int>> watched_;
    int lastId_ = 0;
};

struct Played {
    double watchSeconds = 0;
    double frameSeconds = 0;
    double frames = 0;
    int placed = 0;
};

// One plain game, watched one way or the other.
Played Play(bool events) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("tovix-bench-watch-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Played played;
    {
        engine::Engine engine;
        engine.Settings().SetString(Havlora::GenericGalleryWrapper::persistentDataPathKey, folder.string());
        platform::SimulatedPhone phone(engine);
        TovixApp::ProjectContext context;
        context.Install(engine, engine.Services());
        const auto scene = TovixApp::GameScene::Build(engine, {"", 64, 36});
        if (auto* lesson = engine.FindWithTag(Havlora::TovixTutorial::TutorialTag)) {
            engine.Destroy(*lesson);
        }
        TovixCli::GameRecord record;
        TovixCli::EnemyWatcher watcher(record, [&engine] { return engine.GetTime().time; });
        SceneWalk walk(record);
        for (int i = 0; i < 60 * 600 && !scene.game->IsGameEnd(); ++i) {
            const double tickStart = ThreadCpuSeconds();
            engine.Tick(kFrame);
            const double watchStart = ThreadCpuSeconds();
            if (events) {
                if (!watcher.IsListening()) {
                    watcher.Listen(scene.game->TeethInGame());
                }
                watcher.Sweep();
            } else {
                walk.Look(engine, engine.GetTime().time);
            }
            const double watchEnd = ThreadCpuSeconds();
            played.watchSeconds += watchEnd - watchStart;
            played.frameSeconds += watchStart - tickStart;
            played.frames += 1;
        }
        played.placed = record.Placed();
    }
    std::filesystem::remove_all(folder);
    return played;
}

void BM_RunnerMonsterWatch(benchmark::State& state) {
    Played ours;
    Played reference;
    for (auto _ : state) {
        ours = Play(true);
        reference = Play(false);
    }
    const auto perFrame = [](const Played& p) {
        return p.frames > 0 ? (p.frameSeconds + p.watchSeconds) / p.frames * 1e6 : 0;
    };
    state.counters["ours_us_per_frame"] = perFrame(ours);
    state.counters["reference_us_per_frame"] = perFrame(reference);
    state.counters["ratio"] = perFrame(reference) > 0 ? perFrame(ours) / perFrame(reference) : 0;
    state.counters["ours_watch_us_per_frame"] = ours.frames > 0 ? ours.watchSeconds / ours.frames * 1e6 : 0;
    state.counters["reference_walk_share"] =
        reference.frameSeconds + reference.watchSeconds > 0
            ? reference.watchSeconds / (reference.frameSeconds + reference.watchSeconds)
            : 0;
    state.counters["placed_ours"] = ours.placed;
    state.counters["placed_reference"] = reference.placed;
}
BENCHMARK(BM_RunnerMonsterWatch)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
