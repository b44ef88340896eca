#include "game/stores/GameDataUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "HookedFileSteps.h"
#include "engine/Engine.h"
#include "game/progress/GameData.h"
#include "support/ConsoleLog.h"
#include "support/KilledChild.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Havlora::GameData;
using Havlora::GameDataUtils;
using test_support::FileStep;
using test_support::HookedFileSteps;

constexpr int kRounds = 100;
constexpr int kSavesPerSaver = 4;
// A save takes at most this many file steps: read the current file; create, write, flush and
// close the new one; remove a stopped save's link and link the current one; rename both into
// place; remove what is left.
constexpr int kMostStepsPerSave = 10;
constexpr const char* kProfile = "1001";
constexpr std::size_t kStepKinds = 9;

// Save number n: a typical progress whose diamonds tell which save it was.
GameData SaveNumber(std::int64_t n) {
    GameData data;
    for (int world = 0; world < 6; ++world) {
        data.Levels.push_back({"World" + std::to_string(world),
                               {"mask" + std::to_string(world)},
                               {static_cast<std::int32_t>(n % 5), 0, 0},
                               {"maskB" + std::to_string(world), "maskC" + std::to_string(world)},
                               static_cast<std::int32_t>(n),
                               1});
    }
    data.SoftCurrency = static_cast<std::int32_t>(n);
    data.shopItems.push_back({{"cat"}, {1}, {"dog"}, {"beach"}, {1}, {"moon"}, {}, {}, {"stars"}});
    return data;
}

// Where a saver stops itself: at its `step`-th file step (counted from 0 over all its saves),
// before or after the call; inside a write, after `keep` of the bytes.
struct KillPoint {
    int step = 0;
    bool beforeStep = false;
    double keep = 0;
};

// Makes its saves, acknowledging each, and stops itself with SIGKILL at the kill point, after
// telling `killedIn` which step it was in.
[[noreturn]] void RunSaver(const fs::path& folder, std::int64_t first, KillPoint kill, int ack,
                           int killedIn) {
    int code = 0;
    try {
        engine::Engine engine;
        engine.Settings().SetString(GameDataUtils::dataPathKey, folder.string());
        auto hooks = std::make_shared<HookedFileSteps>();
        int steps = 0;
        bool stopAfter = false;
        auto stop = [killedIn](FileStep step) {
            const auto kind = static_cast<std::uint8_t>(step);
            if (::write(killedIn, &kind, 1) == 1) {
                ::raise(SIGKILL);
            }
            ::_exit(4);
        };
        hooks->before = [&](FileStep step, const fs::path&, std::size_t size) {
            if (steps++ != kill.step) {
                return HookedFileSteps::Fault{};
            }
            if (step == FileStep::Write) {
                stopAfter = true; // once part of the bytes are written
                return HookedFileSteps::Fault{
                    std::make_error_code(std::errc::interrupted),
                    static_cast<std::size_t>(kill.keep * static_cast<double>(size))};
            }
            if (kill.beforeStep) {
                stop(step);
            }
            stopAfter = true;
            return HookedFileSteps::Fault{};
        };
        hooks->after = [&](FileStep step, const fs::path&) {
            if (stopAfter) {
                stop(step);
            }
        };
        engine.Services().Bind<Havlora::GameDataFileSteps>(hooks);
        for (std::int64_t n = first; n < first + kSavesPerSaver && code == 0; ++n) {
            GameDataUtils::SaveGameData(engine, SaveNumber(n), kProfile);
            if (::write(ack, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) {
                code = 3;
            }
        }
    } catch (const std::exception& error) {
        std::fputs(error.what(), stderr);
        code = 2;
    }
    ::_exit(code);
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What one file holds: none when it is missing, -1 when it does not read. Read straight from
// the file, so no fallback or cache plays a part.
std::optional<std::int64_t> Stored(engine::Engine& engine, const fs::path& file) {
    if (!fs::exists(file)) {
        return std::nullopt;
    }
    const auto clearText = GameDataUtils::TryDecrypt(GameDataUtils::CipherKey(engine), ReadText(file));
    if (!clearText) {
        return -1;
    }
    const auto record = engine::json::TryFromJson<GameData>(*clearText);
    return record ? record->SoftCurrency : -1;
}

// What the files should hold: the current save and the one before, by number. A damaged
// current file, not yet set aside, is kDamaged.
constexpr std::int64_t kDamaged = -1;
struct Expected {
    std::optional<std::int64_t> current;
    std::optional<std::int64_t> previous;

    // A save that went through: a readable current save becomes the previous one, a damaged
    // one is set aside.
    void Saved(std::int64_t n, int& setAside) {
        if (current == kDamaged) {
            ++setAside;
        } else if (current) {
            previous = current;
        }
        current = n;
    }
};

// Savers stop themselves at random steps inside their saves (create, write, flush, rename of
// either file), and between rounds the current file is now and then damaged. The current file
// always holds the last acknowledged save or the one in flight, the file beside it the save
// before that, and the child's progress as a load gives it is the last save or, once the
// current file is damaged, the one before it. Every damaged file is kept apart.
TEST(GameDataUtilsCrashTest, SaversStoppedInsideTheirSavesAndDamagedFilesLoseOneSaveAtMost) {
    test_support::TempFolder folder(test_support::FolderIn::Memory);
    engine::Engine engine;
    engine.Settings().SetString(GameDataUtils::dataPathKey, folder.Path().string());
    test_support::ConsoleLog log(engine);
    const fs::path file = folder.Path() / kProfile;
    const fs::path previousFile = file.string() + GameDataUtils::previousSuffix;
    std::mt19937 random(20261227);
    std::uniform_int_distribution<int> killStep(0, kSavesPerSaver * kMostStepsPerSave - 1);
    std::uniform_real_distribution<double> fraction(0.0, 1.0);

    std::int64_t next = 0;
    Expected expected;
    std::vector<std::string> damage;
    int setAside = 0;
    std::array<int, kStepKinds> killedIn{};
    int fallbacks = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::int64_t first = next;
        const KillPoint kill{killStep(random), fraction(random) < 0.5, fraction(random)};
        int killedPipe[2];
        ASSERT_EQ(::pipe(killedPipe), 0);
        test_support::KilledRun run;
        ASSERT_NO_FATAL_FAILURE(test_support::RunKilledAfter(
            first, std::numeric_limits<std::int64_t>::max(),
            [&](int ack) {
                ::close(killedPipe[0]);
                RunSaver(folder.Path(), first, kill, ack, killedPipe[1]);
            },
            run));
        ::close(killedPipe[1]);
        std::uint8_t kind = 0;
        if (::read(killedPipe[0], &kind, 1) == 1 && kind < kStepKinds) {
            ++killedIn[kind];
        }
        ::close(killedPipe[0]);
        next = first + run.acks + 1;

        // The acknowledged saves went through; the one in flight may have.
        for (std::int64_t n = first; n < first + run.acks; ++n) {
            expected.Saved(n, setAside);
        }
        const std::optional<std::int64_t> current = Stored(engine, file);
        const std::optional<std::int64_t> previousBefore = expected.previous;
        const std::int64_t inFlight = first + run.acks;
        const bool landed = run.killed && current == inFlight;
        if (landed) {
            expected.Saved(inFlight, setAside);
        } else if (run.killed && expected.current == kDamaged && !current) {
            ++setAside; // stopped between setting the damaged file aside and the rename
            expected.current.reset();
        }
        ASSERT_EQ(current, expected.current) << "acknowledged " << run.acks << " from " << first;
        const std::optional<std::int64_t> previous = Stored(engine, previousFile);
        if (landed && previous == previousBefore) {
            // Stopped once the save in flight was in place, before it made the last one the
            // save before: that is one older, and no damaged file.
            expected.previous = previous;
        }
        ASSERT_EQ(previous, expected.previous);

        // The child's progress, as a fresh load finds it.
        GameDataUtils::SaveGameData(engine, GameData{}, "elsewhere");
        const std::size_t errorsBefore = log.Errors().size();
        const std::optional<GameData> loaded = GameDataUtils::LoadGameData<GameData>(engine, kProfile);
        const bool damaged = expected.current == kDamaged;
        if (damaged) {
            ++setAside;
            expected.current.reset();
        }
        const bool fromPrevious = !expected.current && expected.previous;
        const std::optional<std::int64_t> progress = expected.current ? expected.current : expected.previous;
        ASSERT_EQ(loaded.has_value(), progress.has_value());
        if (loaded) {
            ASSERT_EQ(loaded->SoftCurrency, *progress);
        }
        ASSERT_EQ(log.Errors().size() > errorsBefore, damaged || fromPrevious)
            << "logged when it is not the last save";
        fallbacks += fromPrevious ? 1 : 0;

        // Now and then the current file is damaged: cut short or replaced, always unreadable.
        if (expected.current && fraction(random) < 0.3) {
            const std::string text = ReadText(file);
            const std::string damaged =
                fraction(random) < 0.5
                    ? text.substr(
                          0, static_cast<std::size_t>(fraction(random) * static_cast<double>(text.size())))
                    : "damaged in round " + std::to_string(round);
            std::ofstream(file, std::ios::binary | std::ios::trunc) << damaged;
            damage.push_back(damaged);
            expected.current = kDamaged;
        }
    }

    // Every damaged file is kept apart, none over another.
    std::vector<std::string> kept;
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(std::string(kProfile) + GameDataUtils::unreadableSuffix, 0) == 0) {
            kept.push_back(ReadText(entry.path()));
        }
    }
    if (expected.current == kDamaged) {
        damage.pop_back(); // still in place
    }
    std::sort(kept.begin(), kept.end());
    std::sort(damage.begin(), damage.end());
    EXPECT_EQ(kept, damage);
    EXPECT_EQ(static_cast<int>(kept.size()), setAside);
    EXPECT_FALSE(fs::exists(previousFile.string() + GameDataUtils::unreadableSuffix));

    static constexpr std::array<const char*, kStepKinds> names{
        "read", "create", "write", "flush", "close", "rename", "set aside", "link", "remove"};
    std::cout << "crash rounds: " << kRounds << "; savers stopped in";
    for (std::size_t k = 0; k < kStepKinds; ++k) {
        std::cout << (k == 0 ? " " : ", ") << names[k] << " " << killedIn[k];
    }
    std::cout << "; damaged files: " << damage.size() << ", loads from the save before: " << fallbacks
              << "\n";
    for (const FileStep step : {FileStep::Create, FileStep::Write, FileStep::Flush, FileStep::Rename}) {
        EXPECT_GT(killedIn[static_cast<std::size_t>(step)], 0)
            << "no saver stopped in step " << static_cast<int>(step);
    }
}

} // namespace
