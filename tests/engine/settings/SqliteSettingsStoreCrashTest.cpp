#include "engine/settings/SqliteSettingsStore.h"

#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>
#include <type_traits>
#include <variant>

#include <sys/wait.h>
#include <unistd.h>

#include "support/KilledChild.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 200;
constexpr int kMostAcksBeforeKill = 6;
// A writer goes this many writes past its kill point and then ends, so a slow parent (as under
// the sanitizers) does not let it run on.
constexpr int kWritesPastKillPoint = 2;

// One write of the whole run: a value under a key, the key deleted, or a Save (which folds the
// log back into the main file, so kills land inside that too).
struct Write {
    std::string key;
    std::optional<engine::SettingsValue> value;
    bool save = false;
};

// Write number n: every other one overwrites one shared key, changing its type each time; the
// rest are mostly new keys of the three types (some strings span pages), now and then a delete
// of an earlier key or a Save.
Write WriteNumber(std::int64_t n) {
    if (n % 2 == 1) {
        return {"progress", n % 4 == 1 ? engine::SettingsValue(static_cast<int>(n))
                                       : engine::SettingsValue("p" + std::to_string(n))};
    }
    if (n % 16 == 0) {
        return {{}, std::nullopt, true};
    }
    if (n % 16 == 6) {
        return {"w" + std::to_string(n - 2), std::nullopt};
    }
    const std::string key = "w" + std::to_string(n);
    switch (n / 2 % 3) {
    case 0:
        return {key, static_cast<int>(n * 7)};
    case 1:
        return {key, static_cast<float>(n) + 0.5f};
    default:
        return {key, std::string(static_cast<std::size_t>(n % 7 == 0 ? 4000 + n * 37 % 5000 : n * 37 % 200),
                                 static_cast<char>('a' + n % 26))};
    }
}

void Apply(engine::SettingsStore& store, const Write& write) {
    if (write.save) {
        store.Save();
        return;
    }
    if (!write.value) {
        store.DeleteKey(write.key);
        return;
    }
    std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, int>) {
                store.SetInt(write.key, value);
            } else if constexpr (std::is_same_v<T, float>) {
                store.SetFloat(write.key, value);
            } else {
                store.SetString(write.key, value);
            }
        },
        *write.value);
}

// Whether the store holds exactly that (a default unlike the value tells a miss from a match).
bool Holds(const engine::SettingsStore& store, const std::string& key,
           const std::optional<engine::SettingsValue>& expected) {
    if (!expected) {
        return !store.HasKey(key);
    }
    return std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, int>) {
                return store.GetInt(key, value + 1) == value;
            } else if constexpr (std::is_same_v<T, float>) {
                return store.GetFloat(key, value + 1) == value;
            } else {
                return store.GetString(key, value + "?") == value;
            }
        },
        *expected);
}

// The child: makes `count` writes from `first` on and reports each on `ack` once it returned.
[[noreturn]] void RunWriter(const fs::path& path, std::int64_t first, std::int64_t count, int ack) {
    int code = 0;
    try {
        engine::SqliteSettingsStore store(path);
        for (std::int64_t n = first; n < first + count && code == 0; ++n) {
            Apply(store, WriteNumber(n));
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

std::string IntegrityCheck(const fs::path& path) {
    SQLite::Database db(path.string(), SQLite::OPEN_READONLY);
    return db.execAndGet("PRAGMA integrity_check").getString();
}

// A writer killed at random points never loses what it was told was stored, and never leaves a
// file that does not open. The kill point is a count of acknowledged writes, not a time; only
// where inside the next write the kill lands varies from run to run.
TEST(SqliteSettingsStoreCrashTest, AWriterKilledMidWriteLosesNoAcknowledgedWrite) {
    test_support::TempFolder folder(test_support::FolderIn::Memory);
    const fs::path path = folder.Path() / "settings.db";
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> killPoint(0, kMostAcksBeforeKill);

    std::map<std::string, std::optional<engine::SettingsValue>> expected;
    std::int64_t next = 0;
    std::int64_t acknowledged = 0;
    int lost = 0;
    int unacknowledgedButStored = 0;
    int killedBeforeTheEnd = 0;

    for (int round = 0; round < kRounds; ++round) {
        const std::int64_t first = next;
        const int killAfter = killPoint(random);
        SCOPED_TRACE("round " + std::to_string(round));
        test_support::KilledRun run;
        ASSERT_NO_FATAL_FAILURE(test_support::RunKilledAfter(
            first, killAfter, [&](int ack) { RunWriter(path, first, killAfter + kWritesPastKillPoint, ack); },
            run));
        const std::int64_t acks = run.acks;
        killedBeforeTheEnd += run.killed ? 1 : 0;

        for (std::int64_t i = first; i < first + acks; ++i) {
            const Write write = WriteNumber(i);
            if (!write.save) {
                expected[write.key] = write.value;
                ++acknowledged;
            }
        }
        // The write after the last acknowledged one may have committed just before the kill.
        const std::int64_t open = first + acks;
        const Write inFlight = WriteNumber(open);

        {
            engine::SqliteSettingsStore store(path);
            for (const auto& [key, value] : expected) {
                if (key != inFlight.key && !Holds(store, key, value)) {
                    ADD_FAILURE() << "round " << round << ": lost " << key;
                    ++lost;
                }
            }
            const auto before = expected.find(inFlight.key);
            const std::optional<engine::SettingsValue> old =
                before == expected.end() ? std::nullopt : before->second;
            if (inFlight.save) {
                // Changes no value.
            } else if (Holds(store, inFlight.key, inFlight.value)) {
                expected[inFlight.key] = inFlight.value;
                unacknowledgedButStored += old != inFlight.value ? 1 : 0;
            } else if (!Holds(store, inFlight.key, old)) {
                ADD_FAILURE() << "round " << round << ": " << inFlight.key << " is neither old nor new";
                ++lost;
            }
            // Checked while the store is open, so only the store's close folds the log back.
            ASSERT_EQ(IntegrityCheck(path), "ok") << "round " << round;
        }
        next = open + 1;
    }

    EXPECT_EQ(lost, 0);
    EXPECT_GT(acknowledged, kRounds);
    std::cout << "crash rounds: " << kRounds
              << ", writers killed before their last write: " << killedBeforeTheEnd
              << ", writes acknowledged: " << acknowledged
              << ", stored but not yet acknowledged: " << unacknowledgedButStored << ", lost: " << lost
              << "\n";
}

} // namespace
