#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bridge/backend/IConnectionStatus.h"
#include "bridge/profiles/Profile.h"
#include "engine/Engine.h"
#include "engine/json/Json.h"
#include "game/progress/GameProgressConverter.h"
#include "game/progress/UnlockedItemsComputer.h"
#include "game/progress/WorldConfigRepository.h"
#include "game/stores/GameDataUtils.h"
#include "game/stores/GameDataUtilsSave.h"
#include "game/stores/GameProgressStore.h"
#include "game/stores/IExternalAppDataStore.h"
#include "game/stores/IGameProgressStore.h"
#include "game/stores/InMemoryPrefs.h"
#include "game/stores/LocalGameProgressStore.h"
#include "game/stores/ProfilePersistentDataManager.h"
#include "support/ConsoleLog.h"
#include "support/TempFolder.h"

namespace stores_test {

using Havlora::GameData;
using Havlora::GameProgress;
using Havlora::Profile;
using Havlora::WorldConfigRepository;
using Ids = std::vector<std::string>;

inline WorldConfigRepository::WorldConfig World(const Ids& masks, const Ids& backgrounds) {
    WorldConfigRepository::WorldConfig world;
    for (const auto& id : masks) {
        world.Masks.emplace_back(id, 0);
    }
    for (const auto& id : backgrounds) {
        world.Backgrounds.emplace_back(id, 0);
    }
    return world;
}

// Worlds W1 (a1, a2), W2 (b1), W3 (c1, c2), each with its own background; a shop of three masks
// and two backgrounds.
inline std::shared_ptr<const WorldConfigRepository> ThreeWorlds() {
    return std::make_shared<const WorldConfigRepository>(
        WorldConfigRepository::Levels_t{{"W1", World({"a1", "a2"}, {"W1"})},
                                        {"W2", World({"b1"}, {"W2"})},
                                        {"W3", World({"c1", "c2"}, {"W3"})}},
        World({"m1", "m2", "m3"}, {"castle", "moon"}));
}

// Sets three fields and leaves the rest at their defaults. A missing colour (nullopt) and an empty
// one ("") are different inputs, and tests use both.
inline GameProgress Progress(std::int32_t diamonds, Ids masks,
                             std::optional<std::string> colour = std::nullopt) {
    GameProgress progress;
    progress.Diamonds = diamonds;
    progress.UnlockedMasks = std::move(masks);
    progress.FavoriteColor = std::move(colour);
    return progress;
}

inline std::shared_ptr<Profile> Remote(std::int64_t id) {
    return std::make_shared<Havlora::DefaultProfile>(id, 7, "Ada", nullptr);
}

// Each call returns a new object with the same id. Files are found by that id, so separate calls
// still mean the same file.
inline std::shared_ptr<Profile> LocalProfile() {
    return std::make_shared<Havlora::DefaultProfile>(Profile::LocalProfileID, 0, "", nullptr);
}

// A current profile that a test switches by hand.
class FakeConnection final : public Havlora::IConnectionStatus {
public:
    // Derived from the two flags, so with both false, as they start, there is no current profile
    // at all.
    bool HasProfile() const override { return remote || local; }
    bool IsProfileLocal() const override { return local; }
    bool IsProfileRemote() const override { return remote; }

    bool remote = false;
    bool local = false;
};

// The backend's app data as a record per profile id.
class MemoryAppDataStore final : public Havlora::IExternalAppDataStore<GameProgress> {
public:
    void Save(const std::shared_ptr<Profile>& profile, const GameProgress& value) override {
        // Checked before failSaves, so a null profile gives invalid_argument even while the
        // backend is set to fail.
        if (profile == nullptr) {
            throw std::invalid_argument("no profile");
        }
        // Throws before the map is touched, so a failed save leaves an earlier record as it was.
        if (failSaves) {
            throw std::runtime_error("backend down");
        }
        records[Profile::GetID(profile)] = value;
    }
    GameProgress Fetch(const std::shared_ptr<Profile>& profile) override {
        if (profile == nullptr) {
            throw std::invalid_argument("no profile");
        }
        const auto it = records.find(Profile::GetID(profile));
        // An unknown profile is not an error: the caller gets a default GameProgress, and no
        // record is created for it.
        return it == records.end() ? GameProgress{} : it->second;
    }

    std::map<std::string, GameProgress> records;
    bool failSaves = false;
};

// The data folder of a test engine, the real game-data files, the local store over in-memory prefs,
// and the world configuration above.
class ProgressStoresFixture : public ::testing::Test {
protected:
    // The members are already built when this body runs, so the data path is not yet set during
    // their construction. A member added below must not read or write game data in its
    // constructor.
    ProgressStoresFixture() {
        engine.Settings().SetString(Havlora::GameDataUtils::dataPathKey, folder.Path().string());
    }

    // A file's name is its profile's id. Tests also pass nullptr, for play without any profile.
    bool FileExists(const std::shared_ptr<Profile>& profile) const {
        return std::filesystem::exists(folder.Path() / Profile::GetID(profile));
    }
    // Written as the local store writes it, then read back from the file itself, not the cache.
    void WriteFile(const std::shared_ptr<Profile>& profile, const GameProgress& progress) {
        // Goes through files and not through localStore, so the prefs are untouched; a test that
        // needs a stored colour sets the FavoriteColor key itself.
        files->SaveGameData(profile, converter->ToGameData(progress));
        Havlora::GameDataUtils::SaveGameData(engine, GameData{}, "cache-breaker");
    }
    // The file's progress as the converter reads it; none without a file.
    std::optional<GameProgress> ReadFile(const std::shared_ptr<Profile>& profile) {
        const auto stored = files->LoadGameData(profile);
        if (!stored) {
            return std::nullopt;
        }
        return converter->ToGameProgress(&*stored);
    }

    // Members are built in this order and destroyed in reverse. The folder comes first so that it
    // outlives the engine and the stores, and config, prefs, files, converter and log must precede
    // the members built from them.
    test_support::TempFolder folder;
    engine::Engine engine;
    test_support::ConsoleLog log{engine};
    std::shared_ptr<const WorldConfigRepository> config = ThreeWorlds();
    std::shared_ptr<const Havlora::GameProgressConverter> converter =
        std::make_shared<const Havlora::GameProgressConverter>(
            config, std::make_shared<const Havlora::UnlockedItemsComputer>(config));
    std::shared_ptr<Havlora::InMemoryPrefs> prefs = std::make_shared<Havlora::InMemoryPrefs>();
    std::shared_ptr<Havlora::GameDataUtilsSave<GameData>> files =
        std::make_shared<Havlora::GameDataUtilsSave<GameData>>(engine);
    std::shared_ptr<Havlora::ProfilePersistentDataManager> profileData =
        std::make_shared<Havlora::ProfilePersistentDataManager>(prefs);
    std::shared_ptr<Havlora::LocalGameProgressStore> localStore =
        std::make_shared<Havlora::LocalGameProgressStore>(prefs, files, converter, log.logger);
};

// Compares whole records through their JSON.
inline std::string Json(const GameProgress& progress) {
    // Lists keep their order in JSON, so a1, a2 and a2, a1 compare as different, and a failed
    // comparison prints both records as text.
    return engine::json::ToJson(progress);
}

} // namespace stores_test
