/*
 * Sets up a working ResourcesBank for tests, with real stores and fakes only at the edges: an
 * in-memory backend for documents and a connector whose profile the test sets by hand. BankTest
 * owns the folder, engine and long-lived stores, and Make wires them to a repository, converter
 * and migration built from the given worlds before injecting the bank. Tests normally set the
 * connector's current profile, call Make, and then use Win or the bank itself to create progress.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridge/backend/IConnectionStatus.h"
#include "bridge/backend/IExternalAppDataBackend.h"
#include "bridge/backend/IProfilesProvider.h"
#include "bridge/profiles/ProfileFinder.h"
#include "engine/Engine.h"
#include "engine/container/Container.h"
#include "game/profiles/TovixProfile.h"
#include "game/progress/GameProgressConverter.h"
#include "game/progress/ItemConfigFixture.h"
#include "game/progress/LevelConfigurationList.h"
#include "game/progress/ResourcesBank.h"
#include "game/progress/UnlockedItemsComputer.h"
#include "game/progress/WorldConfigRepository.h"
#include "game/stores/ExternalAppDataStore.h"
#include "game/stores/GameDataUtils.h"
#include "game/stores/GameDataUtilsSave.h"
#include "game/stores/GameProgressStore.h"
#include "game/stores/LocalGameProgressStore.h"
#include "game/stores/LocalProgressRetriever.h"
#include "game/stores/ProfilePersistentDataManager.h"
#include "game/stores/ProgressDataMigration.h"
#include "game/stores/VessaPrefs.h"
#include "support/ConsoleLog.h"
#include "support/TempFolder.h"

namespace Havlora::ResourcesBankFixture {

// Each profile's app-data document, kept as the backend keeps it.
class MemoryAppDataBackend final : public Detail::IExternalAppDataBackend {
public:
    // Documents are keyed by profile id, so a second save for the same profile replaces the first.
    void SaveExternalAppData(const std::string& data, const std::shared_ptr<Profile>& profile) override {
        documents[Profile::GetID(profile)] = data;
    }
    std::string FetchExternalAppData(const std::shared_ptr<Profile>& profile) override {
        // A profile with no document yields an empty string, not an exception.
        const auto found = documents.find(Profile::GetID(profile));
        return found == documents.end() ? std::string() : found->second;
    }

    std::map<std::string, std::string> documents;
};

// The connector's side the facade reads: the current profile and the account's list.
class FakeConnector final : public IConnectionStatus, public IProfilesProvider {
public:
    // With no current profile, HasProfile, IsProfileLocal and IsProfileRemote are all false, so
    // not being local does not imply being remote.
    bool HasProfile() const override { return current != nullptr; }
    bool IsProfileLocal() const override { return current != nullptr && current->IsLocal(); }
    bool IsProfileRemote() const override { return current != nullptr && !current->IsLocal(); }
    std::shared_ptr<Profile> CurrentProfile() const override { return current; }
    std::optional<ProfileList> Profiles() const override { return list; }

    std::shared_ptr<Profile> current;
    // Starts without a value, which callers can tell apart from a list that is present but empty.
    std::optional<ProfileList> list;
};

// Age, name and the null argument are the same for each child, so tests tell profiles apart by id
// and colour.
inline std::shared_ptr<Profile> Child(std::int64_t id, std::string colour = "blue") {
    return std::make_shared<TovixProfile>(id, 6, "Kid", nullptr, std::move(colour));
}

inline std::shared_ptr<const ARMasks> Mask(std::string id, std::int32_t price = 0, std::string begin = {},
                                           std::string end = {}) {
    return std::make_shared<const ARMasks>(ARMasks::Fields{.maskID = std::move(id),
                                                           .maskPrice = price,
                                                           .dateBegin = std::move(begin),
                                                           .dateEnd = std::move(end)});
}

inline std::shared_ptr<const ARBackground> Background(std::string id, std::int32_t price = 0) {
    return std::make_shared<const ARBackground>(
        ARBackground::Fields{.bgID = std::move(id), .bgPrice = price});
}

inline MapLevelConfig World(std::string name, const ItemConfigFixture::Ids& masks) {
    MapLevelConfig world = ItemConfigFixture::World(std::move(name), masks);
    // Reads the name from the new world because the parameter was moved from on the line above. W1
    // gets the key Name_W1.
    world.localisationKey = "Name_" + world.levelName;
    return world;
}

// Three worlds of five masks each.
inline std::vector<MapLevelConfig> FiveMaskWorlds() {
    return {World("W1", {"a1", "a2", "a3", "a4", "a5"}), World("W2", {"b1", "b2", "b3", "b4", "b5"}),
            World("W3", {"c1", "c2", "c3", "c4", "c5"})};
}

// The real stores over a temporary data folder, an assets folder of background files, and a
// backend kept in memory for remote profiles.
class BankTest : public ::testing::Test {
protected:
    // The members declared below, the file store included, are already built when this body runs.
    // The data path and assets are therefore set after those stores exist but before any test body
    // uses them.
    BankTest() {
        engine.Settings().SetString(GameDataUtils::dataPathKey, folder.Path().string());
        engine.SetAssets(engine::Resources(folder.Path() / "assets"));
    }

    // The file the resource path of that background id reads.
    void WriteBackground(const std::string& id, std::int32_t price = 0) {
        // Mirrors the path a world builds from its name. WriteBackground("W1", 5) writes W1.json
        // there with bgID W1 and bgPrice 5.
        const auto path = folder.Path() / "assets" / "Prefabs" / "Backgrounds" / (id + ".json");
        std::filesystem::create_directories(path.parent_path());
        // The id goes into the text as it is, so it must not contain quotes or backslashes.
        std::ofstream(path) << R"({"bgID":")" << id << R"(","bgPrice":)" << price << "}";
    }

    // Each call builds a new repository, converter and migration but reuses the fixture's file
    // store, backend store and profile data. A second bank, made with other worlds for example,
    // therefore works on what the first one saved. The returned reference belongs to an object in
    // the engine, so it must not outlive the fixture.
    ResourcesBank& Make(const std::vector<MapLevelConfig>& worlds, const Havlora::LevelConfig& shop,
                        const std::string& name = "ResourcesBank") {
        LevelConfigurationList list{worlds, shop};
        // The one repository is shared by the computer, the converter and the bank, which keeps
        // all three on the same worlds and shop.
        auto repository = std::make_shared<WorldConfigRepository>(list);
        auto computer = std::make_shared<UnlockedItemsComputer>(repository);
        auto converter = std::make_shared<GameProgressConverter>(repository, computer);
        auto prefs = std::make_shared<VessaPrefs>(engine);
        // This same local store serves both the progress store and the retriever, so the migration
        // and normal loading see the same local data.
        auto local = std::make_shared<LocalGameProgressStore>(prefs, files, converter, log.logger);
        auto store = std::make_shared<GameProgressStore>(appData, connectionStatus, local);
        auto retriever = std::make_shared<LocalProgressRetriever>();
        retriever->InjectBindings(local, files, converter, profileData);
        auto migration = std::make_shared<ProgressDataMigration>();
        // Comes last in the chain, since the migration needs the finished store and a retriever
        // that has its own bindings.
        migration->InjectBindings(store, retriever);

        // The container ends with this function, so the bank has to take what it needs during
        // Inject. The shared pointers keep the bound objects alive afterwards.
        engine::Container container;
        // Bound under the interface type, because lookups go by the type given here and not by the
        // concrete class.
        container.Bind<IExternalAppDataStore<GameProgress>>(appData);
        container.Bind<IConnectionStatus>(connectionStatus);
        container.Bind<IProfilesProvider>(profilesProvider);
        container.Bind<WorldConfigRepository>(repository);
        container.Bind<UnlockedItemsComputer>(computer);
        container.Bind<ProfilePersistentDataManager>(profileData);
        container.Bind<ProfileFinder>(std::make_shared<ProfileFinder>(profilesProvider));
        container.Bind<IGameDataUtilsSave<GameData>>(files);
        container.Bind<ProgressDataMigration>(migration);
        container.Bind<ILogger>(log.logger);

        // Worlds and shop go to the component's constructor and the services follow through
        // Inject, so the bank is not ready for use between these two lines.
        auto& bank = engine.CreateObject(name).AddComponent<ResourcesBank>(worlds, shop);
        bank.Inject(container);
        return bank;
    }

    // A save of the current profile with the first `won[i]` masks of world i won.
    void Win(ResourcesBank& bank, const std::vector<std::size_t>& won) {
        GameData data = bank.LoadForCurrentProfile();
        for (std::size_t i = 0; i < won.size(); ++i) {
            auto& level = data.Levels.at(i);
            for (std::size_t k = 0; k < won[i]; ++k) {
                // The id is copied before the erase removes it. won[i] must not exceed the masks
                // still unavailable, because front() on an empty vector is undefined; too many
                // worlds, by contrast, make at() throw.
                level.AvailableMasks.push_back(level.UnavailableMasks.front());
                level.UnavailableMasks.erase(level.UnavailableMasks.begin());
            }
        }
        bank.SaveForCurrentProfile(data);
    }

    // Only builds the path, directly inside the data folder; the file need not exist.
    std::filesystem::path SaveFile(const std::string& id) const { return folder.Path() / id; }

    // Member order matters here. The folder comes first because the constructor and stores work
    // inside it, and it is destroyed last; the engine precedes the log and the stores built from
    // it.
    test_support::TempFolder folder;
    engine::Engine engine;
    test_support::ConsoleLog log{engine};
    // Both interface pointers below start out as this same object, so setting connector->current
    // changes what each of them reports. Assigning a new object to connector alone would leave
    // them on the old one.
    std::shared_ptr<FakeConnector> connector = std::make_shared<FakeConnector>();
    // What the facade made by Make reads as the connector; a fixture may set a real one first.
    std::shared_ptr<IConnectionStatus> connectionStatus = connector;
    std::shared_ptr<IProfilesProvider> profilesProvider = connector;
    // Declared before appData, which is built on it. Tests can read or fill its documents map to
    // see or prepare remote progress.
    std::shared_ptr<MemoryAppDataBackend> backend = std::make_shared<MemoryAppDataBackend>();
    std::shared_ptr<ExternalAppDataStore<GameProgress>> appData =
        std::make_shared<ExternalAppDataStore<GameProgress>>(backend);
    std::shared_ptr<GameDataUtilsSave<GameData>> files =
        std::make_shared<GameDataUtilsSave<GameData>>(engine);
    // Uses its own VessaPrefs object, separate from the one each Make call creates, but over the
    // same engine.
    std::shared_ptr<ProfilePersistentDataManager> profileData =
        std::make_shared<ProfilePersistentDataManager>(std::make_shared<VessaPrefs>(engine));
};

} // namespace Havlora::ResourcesBankFixture
