/*
 * Runs one contract of writes, reads and deletes against both preference stores, then checks what
 * VessaPrefs adds: it works through the engine's settings store. The contract fixture opens an
 * engine over an SQLite file in a temporary folder and passes it to the parameter's factory, so
 * the same test body runs for each store. The other tests build their own engines, one to swap the
 * store under live instances, one to close a database file and open it again.
 */
#include "game/stores/VessaPrefs.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/settings/MemorySettingsStore.h"
#include "engine/settings/SqliteSettingsStore.h"
#include "game/stores/InMemoryPrefs.h"
#include "support/TempFolder.h"

namespace {

using Havlora::IPersistentPrefs;

// Each store the app runs on, behind the same contract.
struct PrefsKind {
    std::string name;
    std::function<std::unique_ptr<IPersistentPrefs>(engine::Engine&)> make;
};

class PrefsContract : public ::testing::TestWithParam<PrefsKind> {
protected:
    // Declaration order is the set-up order: the folder must exist before the database opens in
    // it, and the engine before the factory receives it. Destruction runs backwards, so the folder
    // goes last.
    test_support::TempFolder folder;
    engine::Engine engine{std::make_unique<engine::SqliteSettingsStore>(folder.Path() / "settings.db")};
    std::unique_ptr<IPersistentPrefs> prefs = GetParam().make(engine);
};

TEST_P(PrefsContract, AKeyHoldsOneKindAtATimeAndMissingKeysReadAsDefaults) {
    EXPECT_FALSE(prefs->HasKey("k"));
    EXPECT_EQ(prefs->GetInt("k"), 0);
    EXPECT_EQ(prefs->GetString("k"), "");
    prefs->DeleteKey("k");

    prefs->SetString("k", "text");
    prefs->SetInt("k", 7);
    EXPECT_TRUE(prefs->HasKey("k"));
    EXPECT_EQ(prefs->GetInt("k"), 7);
    EXPECT_EQ(prefs->GetString("k"), "");

    prefs->SetString("k", "text");
    EXPECT_EQ(prefs->GetInt("k"), 0);
    EXPECT_EQ(prefs->GetString("k"), "text");

    prefs->DeleteKey("k");
    EXPECT_FALSE(prefs->HasKey("k"));
    EXPECT_EQ(prefs->GetString("k"), "");
}

// The name becomes part of the generated test's name, so it must be unique and hold only
// characters that GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(
    Stores, PrefsContract,
    ::testing::Values(
        PrefsKind{"Vessa", [](engine::Engine& e) { return std::make_unique<Havlora::VessaPrefs>(e); }},
        PrefsKind{"InMemory", [](engine::Engine&) { return std::make_unique<Havlora::InMemoryPrefs>(); }}),
    [](const auto& info) { return info.param.name; });

TEST(VessaPrefs, InstancesShareTheEnginesStoreEvenAfterItIsReplaced) {
    engine::Engine engine{std::make_unique<engine::MemorySettingsStore>()};
    Havlora::VessaPrefs writer(engine);
    Havlora::VessaPrefs reader(engine);
    writer.SetInt("lastBrush1", 3);
    EXPECT_EQ(reader.GetInt("lastBrush1"), 3);
    EXPECT_EQ(engine.Settings().GetInt("lastBrush1"), 3);

    // The new store starts empty, so both instances must reach the store through the engine again;
    // one that kept the first store would still find the key.
    engine.SetSettings(std::make_unique<engine::MemorySettingsStore>());
    EXPECT_FALSE(reader.HasKey("lastBrush1"));
    writer.SetString("FavoriteColor", "red");
    EXPECT_EQ(engine.Settings().GetString("FavoriteColor"), "red");
}

// Keys are built from outside ids; whatever they hold is data, never SQL.
TEST(VessaPrefs, KeysAndValuesThatLookLikeSqlAreStoredAsTheyAre) {
    test_support::TempFolder folder;
    const auto file = folder.Path() / "settings.db";
    const std::string key = "checkShop_x'); DROP TABLE settings; --_1";
    const std::string value = "' OR '1'='1";
    {
        engine::Engine engine{std::make_unique<engine::SqliteSettingsStore>(file)};
        Havlora::VessaPrefs prefs(engine);
        prefs.SetInt("Age", 6);
        prefs.SetString(key, value);
        prefs.SetInt("tutoDisplay\"; DELETE FROM settings; --", 1);
        // This key must match nothing. If its text became part of the statement, the condition
        // would hold for every row and "Age" would not read 6 below.
        prefs.DeleteKey("Age' OR '1'='1");
    }
    engine::Engine reopened{std::make_unique<engine::SqliteSettingsStore>(file)};
    Havlora::VessaPrefs prefs(reopened);
    EXPECT_EQ(prefs.GetInt("Age"), 6);
    EXPECT_EQ(prefs.GetString(key), value);
    EXPECT_EQ(prefs.GetInt("tutoDisplay\"; DELETE FROM settings; --"), 1);
}

} // namespace
