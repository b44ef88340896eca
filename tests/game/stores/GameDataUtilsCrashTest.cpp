#include "game/stores/GameDataUtils.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/Engine.h"
#include "game/progress/GameData.h"
#include "support/KilledChild.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Havlora::GameData;
using Havlora::GameDataUtils;

constexpr int kRounds = 200;
constexpr int kMostAcksBeforeKill = 4;
// A writer stops this many saves past its kill point, so a slow parent does not let it run on.
constexpr int kSavesPastKillPoint = 2;
constexpr const char* kProfile = "1001";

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

[[noreturn]] void RunSaver(const fs::path& folder, std::int64_t first, std::int64_t count, int ack) {
    int code = 0;
    try {
        engine::Engine engine;
        engine.Settings().SetString(GameDataUtils::dataPathKey, folder.string());
        for (std::int64_t n = first; n < first + count && code == 0; ++n) {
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

// Read straight from the file, so the parent's cache plays no part.
std::int32_t StoredDiamonds(engine::Engine& engine, const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return engine::json::FromJson<GameData>(GameDataUtils::Decrypt(engine, text)).SoftCurrency;
}

// A saver killed at random points always leaves a file that reads, holding the last
// acknowledged save or the one in flight. Kill points are counts of acknowledged saves; only
// where inside the next save the kill lands varies from run to run.
TEST(GameDataUtilsCrashTest, ASaverKilledMidSaveLeavesTheLastSaveOrTheOneInFlight) {
    test_support::TempFolder folder(test_support::FolderIn::Memory);
    engine::Engine engine;
    const fs::path file = folder.Path() / kProfile;
    std::mt19937 random(20261227);
    std::uniform_int_distribution<int> killPoint(0, kMostAcksBeforeKill);

    std::int64_t next = 0;
    std::int64_t stored = -1;
    int killed = 0;
    int inFlightLanded = 0;
    for (int round = 0; round < kRounds; ++round) {
        const std::int64_t first = next;
        const int killAfter = killPoint(random);
        SCOPED_TRACE("round " + std::to_string(round));
        test_support::KilledRun run;
        ASSERT_NO_FATAL_FAILURE(test_support::RunKilledAfter(
            first, killAfter,
            [&](int ack) { RunSaver(folder.Path(), first, killAfter + kSavesPastKillPoint, ack); }, run));
        const std::int64_t acks = run.acks;
        killed += run.killed ? 1 : 0;

        const std::int64_t lastAcknowledged = acks > 0 ? first + acks - 1 : stored;
        const std::int64_t inFlight = first + acks;
        if (lastAcknowledged < 0 && !fs::exists(file)) {
            next = inFlight + 1;
            continue; // killed before the first save ever finished
        }
        const std::int32_t diamonds = StoredDiamonds(engine, file);
        ASSERT_TRUE(diamonds == lastAcknowledged || diamonds == inFlight)
            << "round " << round << ": holds save " << diamonds << ", last acknowledged " << lastAcknowledged;
        inFlightLanded += diamonds == inFlight ? 1 : 0;
        stored = diamonds;
        next = inFlight + 1;
    }
    EXPECT_FALSE(fs::exists(folder.Path() / (std::string(kProfile) + GameDataUtils::unreadableSuffix)));
    std::cout << "crash rounds: " << kRounds << ", savers killed mid-run: " << killed
              << ", in-flight save already in place: " << inFlightLanded << ", unreadable files: 0\n";
}

} // namespace
