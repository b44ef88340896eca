// CPU per frame of a whole game: the game scene of a world with every feedback and monster,
// over the simulated phone whose scripted child brushes the zone asked for, 120 s at 60 frames
// a second. The phone's filming (drawing the child, writing and sending its detector's
// messages) is measured apart and taken out, as a phone does it beside the app; reading those
// messages stays in. The camera films a small picture: drawing and copying a full one is the
// phone's and the renderer's work.
//
// Goals: a frame under 15 us of the app's work; the world's tooth and toothbrush feedbacks two
// and four times over cost at most 2.2 and 4.4 times one set, the one-set game of the same run
// being the reference; a steady frame (one in which nothing of the scene is made, started,
// destroyed, shown or hidden, and no routine begins) allocates nothing outside the phone. Each
// game is played a few times, in turn with the others, and its cheapest run kept: the games are
// exactly alike, so the spread is the machine's.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/composition/ProjectContext.h"
#include "app/game/GameScene.h"
#include "bridge/pictures/GenericGalleryWrapper.h"
#include "engine/Engine.h"
#include "engine/settings/SettingsStore.h"
#include "game/hud/UIGameTimerGauge.h"
#include "game/loop/TovixGame.h"
#include "game/progress/LevelConfig.h"
#include "game/progress/ResourcesBank.h"
#include "game/tutorials/TovixTutorial.h"
#include "platform/phone/SimulatedPhone.h"

namespace {

// Allocations of this thread outside the phone. The game runs on it alone.
thread_local std::uint64_t allocations = 0;
thread_local std::uint64_t allocatedBytes = 0;
thread_local int insidePhone = 0;

void* Allocate(std::size_t size) {
    if (insidePhone == 0) {
        allocations += 1;
        allocatedBytes += size;
    }
    for (;;) {
        if (void* memory = std::malloc(size == 0 ? 1 : size)) {
            return memory;
        }
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) {
            throw std::bad_alloc();
        }
        handler();
    }
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    if (insidePhone == 0) {
        allocations += 1;
        allocatedBytes += size;
    }
    const auto align = static_cast<std::size_t>(alignment);
    const std::size_t rounded = (std::max<std::size_t>(size, 1) + align - 1) / align * align;
    for (;;) {
        if (void* memory = std::aligned_alloc(align, rounded)) {
            return memory;
        }
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) {
            throw std::bad_alloc();
        }
        handler();
    }
}

} // namespace

// The whole executable's allocations go through the counter.
void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kGoalMicroseconds = 15;
constexpr double kGoalTwice = 2.2;
constexpr double kGoalFourTimes = 4.4;
constexpr int kRuns = 5;

// CPU time of this thread: what the goal counts, whatever else the machine runs.
double ThreadCpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The phone's camera as the app reaches it. What the phone does inside a call (drawing the
// child, writing and sending its detector's messages) is left out of the allocation count, and
// its CPU time is kept apart.
class UncountedCamera : public platform::JavaInstance {
public:
    explicit UncountedCamera(std::shared_ptr<platform::JavaInstance> camera) : camera_(std::move(camera)) {}

    double Seconds() const { return seconds_; }

    std::string ClassName() const override { return camera_->ClassName(); }
    platform::JavaValue Call(const std::string& method,
                             const std::vector<platform::JavaValue>& arguments) override {
        struct Inside {
            double& seconds;
            double start = ThreadCpuSeconds();
            Inside(double& total) : seconds(total) { ++insidePhone; }
            ~Inside() {
                --insidePhone;
                seconds += ThreadCpuSeconds() - start;
            }
        } inside{seconds_};
        return camera_->Call(method, arguments);
    }
    platform::JavaValue GetField(const std::string& field) override { return camera_->GetField(field); }
    std::vector<std::size_t> SecretArguments(const std::string& method) const override {
        return camera_->SecretArguments(method);
    }

private:
    std::shared_ptr<platform::JavaInstance> camera_;
    double seconds_ = 0;
};

// The camera controller class, handing out the uncounted camera.
class UncountedCameraClass : public platform::JavaInstance {
public:
    explicit UncountedCameraClass(std::shared_ptr<platform::JavaInstance> camera)
        : camera_(std::make_shared<UncountedCamera>(std::move(camera))) {}

    const UncountedCamera& Camera() const { return *camera_; }

    std::string ClassName() const override { return platform::SimulatedCameraController::className; }
    platform::JavaValue Call(const std::string& method,
                             const std::vector<platform::JavaValue>& arguments) override {
        if (method == "GetNewInstance") {
            return platform::JavaValue(std::shared_ptr<platform::JavaInstance>(camera_));
        }
        return JavaInstance::Call(method, arguments);
    }

private:
    std::shared_ptr<UncountedCamera> camera_;
};

// The played world's tooth and toothbrush feedback templates, `times` over.
void MultiplyFeedbacks(Havlora::ResourcesBank& bank, int times) {
    std::optional<Havlora::MapLevelConfig> world = bank.WorldConfig();
    if (!world || times <= 1) {
        return;
    }
    Havlora::LevelConfig& level = world->levelConfig;
    Havlora::LevelConfig::ToothbrushTemplates_t toothbrush;
    Havlora::LevelConfig::FeedbackTemplates_t tooth;
    for (int i = 0; i < times; ++i) {
        toothbrush.insert(toothbrush.end(), level.ToothbrushFeedbacks().begin(),
                          level.ToothbrushFeedbacks().end());
        tooth.insert(tooth.end(), level.ToothFeedbacks().begin(), level.ToothFeedbacks().end());
    }
    level.SetFeedbackTemplates(level.EnemiesFeedback(), std::move(toothbrush), std::move(tooth));
    bank.SetWorldConfig(std::move(world));
}

struct GameFigures {
    double frames = 0;
    double appSeconds = 0;   // the frames' CPU time, the phone's filming taken out
    double phoneSeconds = 0; // the phone's filming
    double allocations = 0;
    double bytes = 0;
    double steadyFrames = 0;
    double steadyAllocations = 0;
    double steadyFramesAllocating = 0;

    double AppMicroseconds() const { return frames > 0 ? appSeconds / frames * 1e6 : 0; }
};

// One game from the face lock's opening to its end, or an empty record when the lock never
// opened.
std::optional<GameFigures> PlayGame(int feedbackTimes) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("tovix-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::optional<GameFigures> played;
    {
        engine::Engine engine;
        engine.Settings().SetString(Havlora::GenericGalleryWrapper::persistentDataPathKey, folder.string());
        platform::SimulatedPhone phone(engine);
        // The bridge's trace of every call is for tests to read: a phone keeps none.
        phone.Bridge().SetTracing(false);
        phone.Bridge().UnregisterClass(platform::SimulatedCameraController::className);
        const auto camera =
            std::make_shared<UncountedCameraClass>(phone.CameraController().shared_from_this());
        phone.Bridge().RegisterClass(camera);
        TovixApp::ProjectContext context;
        context.Install(engine, engine.Services());
        // The spit alert waits for a tap: a bench plays straight through.
        engine.Settings().SetInt(Havlora::UIGameTimerGauge::DisableSpitKey, 1);
        const auto scene = TovixApp::GameScene::Build(engine, {"", 64, 36});
        MultiplyFeedbacks(*scene.bank, feedbackTimes);
        // A plain game: a new profile's first one is paused by its lesson.
        if (auto* lesson = engine.FindWithTag(Havlora::TovixTutorial::TutorialTag)) {
            engine.Destroy(*lesson);
        }
        // Through the face lock: the set-up is not what is measured.
        for (int i = 0; i < 60 * 60 && !scene.game->IsGameStart(); ++i) {
            engine.Tick(kFrame);
        }
        if (scene.game->IsGameStart()) {
            GameFigures figures;
            const double filmedBefore = camera->Camera().Seconds();
            const double start = ThreadCpuSeconds();
            for (int i = 0; i < 60 * 600 && !scene.game->IsGameEnd(); ++i) {
                const std::uint64_t hierarchy = engine.HierarchyVersion();
                const std::uint64_t started = engine.StartedComponents();
                const std::uint64_t routines = engine.Routines().Started();
                const std::uint64_t allocationsBefore = allocations;
                const std::uint64_t bytesBefore = allocatedBytes;
                engine.Tick(kFrame);
                const auto made = static_cast<double>(allocations - allocationsBefore);
                figures.frames += 1;
                figures.allocations += made;
                figures.bytes += static_cast<double>(allocatedBytes - bytesBefore);
                if (engine.HierarchyVersion() == hierarchy && engine.StartedComponents() == started &&
                    engine.Routines().Started() == routines) {
                    figures.steadyFrames += 1;
                    figures.steadyAllocations += made;
                    figures.steadyFramesAllocating += made > 0 ? 1 : 0;
                }
            }
            figures.phoneSeconds = camera->Camera().Seconds() - filmedBefore;
            figures.appSeconds = ThreadCpuSeconds() - start - figures.phoneSeconds;
            played = figures;
        }
    }
    std::filesystem::remove_all(folder);
    return played;
}

// The cheapest of a few runs of each game. The games take turns, so that a change in what else
// the machine runs weighs on each of them alike. Empty when a face lock never opened.
std::optional<std::vector<GameFigures>> CheapestGames(const std::vector<int>& feedbackTimes) {
    std::vector<std::optional<GameFigures>> cheapest(feedbackTimes.size());
    for (int run = 0; run < kRuns; ++run) {
        for (std::size_t i = 0; i < feedbackTimes.size(); ++i) {
            const auto played = PlayGame(feedbackTimes[i]);
            if (!played) {
                return std::nullopt;
            }
            if (!cheapest[i] || played->appSeconds < cheapest[i]->appSeconds) {
                cheapest[i] = played;
            }
        }
    }
    std::vector<GameFigures> games;
    for (const auto& game : cheapest) {
        games.push_back(*game);
    }
    return games;
}

double PerFrame(double total, const GameFigures& game) {
    return game.frames > 0 ? total / game.frames : 0;
}

void BM_WholeGame(benchmark::State& state) {
    for (auto _ : state) {
        const auto games = CheapestGames({1, 2, 4});
        if (!games) {
            state.SkipWithError("the face lock never opened");
            break;
        }
        const GameFigures* once = &(*games)[0];
        const GameFigures* twice = &(*games)[1];
        const GameFigures* fourTimes = &(*games)[2];
        const double reference = once->AppMicroseconds();
        state.counters["app_us_per_frame"] = reference;
        state.counters["phone_us_per_frame"] = PerFrame(once->phoneSeconds, *once) * 1e6;
        state.counters["ratio_to_goal"] = reference / kGoalMicroseconds;
        state.counters["frames"] = once->frames;
        state.counters["x2_app_us_per_frame"] = twice->AppMicroseconds();
        state.counters["x2_cost_ratio"] = twice->AppMicroseconds() / reference;
        state.counters["x2_ratio_to_goal"] = twice->AppMicroseconds() / reference / kGoalTwice;
        state.counters["x4_app_us_per_frame"] = fourTimes->AppMicroseconds();
        state.counters["x4_cost_ratio"] = fourTimes->AppMicroseconds() / reference;
        state.counters["x4_ratio_to_goal"] = fourTimes->AppMicroseconds() / reference / kGoalFourTimes;
        state.counters["allocs_per_frame"] = PerFrame(once->allocations, *once);
        state.counters["alloc_bytes_per_frame"] = PerFrame(once->bytes, *once);
        state.counters["steady_frames"] = once->steadyFrames;
        state.counters["steady_allocs_per_frame"] =
            once->steadyFrames > 0 ? once->steadyAllocations / once->steadyFrames : 0;
        state.counters["steady_frames_allocating"] = once->steadyFramesAllocating;
    }
}
BENCHMARK(BM_WholeGame)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
