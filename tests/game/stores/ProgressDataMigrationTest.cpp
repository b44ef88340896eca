#include "game/stores/ProgressDataMigration.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

#include "FakePictureLoader.h"
#include "PhoneStoresFixture.h"
#include "game/profiles/TovixProfile.h"
#include "game/stores/LocalBrushingTransfer.h"
#include "game/stores/LocalProfileSaveUtils.h"
#include "game/stores/LocalProgressRetriever.h"

namespace {

using namespace stores_test;

class ProgressDataMigrationTest : public ProgressStoresFixture {
protected:
    ProgressDataMigrationTest() {
        retriever->InjectBindings(localStore, files, converter, profileData);
        migration.InjectBindings(store, retriever);
    }

    std::shared_ptr<FakeConnection> connection = std::make_shared<FakeConnection>();
    std::shared_ptr<MemoryAppDataStore> appData = std::make_shared<MemoryAppDataStore>();
    std::shared_ptr<Havlora::GameProgressStore> store =
        std::make_shared<Havlora::GameProgressStore>(appData, connection, localStore);
    std::shared_ptr<Havlora::LocalProgressRetriever> retriever =
        std::make_shared<Havlora::LocalProgressRetriever>();
    Havlora::ProgressDataMigration migration;
    std::shared_ptr<Profile> ada = Remote(1001);
};

TEST_F(ProgressDataMigrationTest, AnEmptyRetrievedColourTakesTheCallersColour) {
    connection->remote = true;
    struct Case {
        const char* name;
        bool localFile;
        bool offlineFile;
        std::optional<std::string> storedColour; // the global key
        std::string expected;
    };
    const Case cases[] = {
        {"the local profile's file with a colour: it wins", true, false, "red", "red"},
        {"the local profile's file with an empty colour", true, false, "", "blue"},
        {"the local profile's file without the key", true, false, std::nullopt, "blue"},
        {"the offline file carries no colour", false, true, "red", "blue"},
        {"no file: an empty progress", false, false, "red", "blue"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        appData->records.clear();
        if (c.storedColour) {
            prefs->SetString("FavoriteColor", *c.storedColour);
        } else {
            prefs->DeleteKey("FavoriteColor");
        }
        if (c.localFile) {
            WriteFile(LocalProfile(), Progress(10, {"a1"}));
        }
        if (c.offlineFile) {
            WriteFile(nullptr, Progress(20, {"b1"}));
        }
        const GameProgress migrated = migration.MigrateLocalProgressOfLocalProfile(ada, "blue");
        EXPECT_EQ(migrated.FavoriteColor, c.expected);
        ASSERT_EQ(appData->records.count("1001"), 1u);
        EXPECT_EQ(Json(appData->records["1001"]), Json(migrated));
        EXPECT_EQ(migrated.Diamonds, c.localFile ? 10 : c.offlineFile ? 20 : 0);
        EXPECT_FALSE(FileExists(LocalProfile()));
        EXPECT_FALSE(FileExists(nullptr));
    }
}

TEST_F(ProgressDataMigrationTest, TheRemoteProfilesOwnFileIsMoved) {
    connection->remote = true;
    WriteFile(ada, Progress(8, {"c1"}));
    WriteFile(LocalProfile(), Progress(1, {}));
    prefs->SetString("FavoriteColor", "green");
    EXPECT_EQ(migration.MigrateLocalProgressOfRemoteProfile(ada, "blue").Diamonds, 8);
    EXPECT_EQ(appData->records["1001"].FavoriteColor, "green");
    EXPECT_EQ(appData->records["1001"].UnlockedMasks, Ids{"c1"});
    EXPECT_FALSE(FileExists(ada));
    EXPECT_TRUE(FileExists(LocalProfile())) << "only the profile's own file";

    EXPECT_THROW(migration.MigrateLocalProgressOfRemoteProfile(nullptr, "blue"), std::invalid_argument);
    EXPECT_TRUE(FileExists(LocalProfile()));
}

TEST_F(ProgressDataMigrationTest, AFailedSaveKeepsTheFile) {
    connection->remote = true;
    WriteFile(LocalProfile(), Progress(10, {"a1"}));
    appData->failSaves = true;
    EXPECT_THROW(migration.MigrateLocalProgressOfLocalProfile(ada, "blue"), std::runtime_error);
    ASSERT_TRUE(FileExists(LocalProfile()));
    EXPECT_EQ(ReadFile(LocalProfile())->Diamonds, 10);

    appData->failSaves = false;
    EXPECT_EQ(migration.MigrateLocalProgressOfLocalProfile(ada, "blue").Diamonds, 10);
    EXPECT_FALSE(FileExists(LocalProfile()));
}

TEST_F(ProgressDataMigrationTest, MigratingAFileOntoItselfKeepsIt) {
    // The local store current: the target's file is the one read.
    prefs->SetString("FavoriteColor", "red");
    WriteFile(LocalProfile(), Progress(10, {"a1"}));
    const GameProgress same = migration.MigrateLocalProgressOfLocalProfile(LocalProfile(), "blue");
    EXPECT_EQ(same.Diamonds, 10);
    ASSERT_TRUE(FileExists(LocalProfile()));
    EXPECT_EQ(ReadFile(LocalProfile())->UnlockedMasks, Ids{"a1"});

    WriteFile(ada, Progress(8, {"c1"}));
    EXPECT_EQ(migration.MigrateLocalProgressOfRemoteProfile(ada, "blue").Diamonds, 8);
    ASSERT_TRUE(FileExists(ada));
    EXPECT_EQ(ReadFile(ada)->Diamonds, 8);

    // Another file of the local store is still a move.
    const auto ben = Remote(2002);
    EXPECT_EQ(migration.MigrateLocalProgressOfLocalProfile(ben, "blue").Diamonds, 10);
    EXPECT_FALSE(FileExists(LocalProfile()));
    EXPECT_EQ(ReadFile(ben)->Diamonds, 10);
    EXPECT_TRUE(appData->records.empty());
}

// A child played without an account, then the family makes one: the progress and the brushings
// made offline end up on the backend under the new account's profile.
class OfflineChildGetsAnAccount : public PhoneStoresFixture {
protected:
    OfflineChildGetsAnAccount() {
        retriever->InjectBindings(localStore, files, converter, profileData);
        migration.InjectBindings(store, retriever);
        brushings.InjectBindings(connector, profileData, localProfileSave);
    }

    static Havlora::Brushing Brushed(std::int64_t seconds, std::int32_t points) {
        using namespace std::chrono;
        Havlora::Brushing brushing;
        brushing.Duration = seconds;
        brushing.GoalDuration = 120;
        brushing.Points = points;
        brushing.Timestamp = Havlora::ToTicks(Havlora::DateTime(
            duration_cast<Havlora::Ticks>((local_days{year{2026} / 3 / 14} + hours{8}).time_since_epoch())));
        brushing.ProcessedData = "{}";
        return brushing;
    }

    // Plays two games' worth of progress and brushings under whatever is current.
    void PlayOffline() {
        GameProgress played = Progress(30, {"a1", "a2"});
        played.NumberOfGamesPlayedByWorld = {{"W1", 2}, {"W2", 0}, {"W3", 0}};
        store->Save(connector->CurrentProfile(), played);
        const std::string id = Havlora::LocalBrushingTransfer::LocalBrushingsProfileID(*localProfileSave);
        profileData->AddLocalBrushing(id, Brushed(110, 40));
        profileData->AddLocalBrushing(id, Brushed(125, 55));
    }

    void ExpectMovedTo(const std::shared_ptr<Profile>& ada, const std::string& colour) {
        const auto record = Stored(ada)["externalAppData"];
        EXPECT_EQ(record["Diamonds"], 30);
        EXPECT_EQ(record["UnlockedMasks"], nlohmann::json::array({"a1", "a2"}));
        EXPECT_EQ(record["FavoriteColor"], colour);
        EXPECT_EQ(record["NumberOfGamesPlayedByWorld"]["W1"], 2);

        engine.Tick(0.1f);
        const auto sent = connector->GetBrushings();
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(sent[0].Duration, 110);
        EXPECT_EQ(sent[1].Duration, 125);
        EXPECT_EQ(sent[1].Points, 55);

        EXPECT_FALSE(FileExists(LocalProfile()));
        EXPECT_FALSE(FileExists(nullptr));
        EXPECT_FALSE(prefs->HasKey("LocalBrushing" + std::to_string(Profile::LocalProfileID)));
        EXPECT_FALSE(prefs->HasKey("LocalBrushingofflinedata"));
    }

    std::shared_ptr<game_test::FakePictureLoader> pictures = std::make_shared<game_test::FakePictureLoader>();
    std::shared_ptr<Havlora::LocalProfileSaveUtils> localProfileSave =
        std::make_shared<Havlora::LocalProfileSaveUtils>(pictures, prefs);
    std::shared_ptr<Havlora::LocalProgressRetriever> retriever =
        std::make_shared<Havlora::LocalProgressRetriever>();
    Havlora::ProgressDataMigration migration;
    Havlora::LocalBrushingTransfer brushings;
};

TEST_F(OfflineChildGetsAnAccount, WithTheLocalProfile) {
    localProfileSave->SaveLocalProfile(
        Havlora::TovixProfile(Profile::LocalProfileID, 6, "Lou", nullptr, "red"));
    connector->CreateLocalProfile("Lou", "6");
    PlayOffline();
    ASSERT_TRUE(FileExists(LocalProfile()));

    const auto ada = CreateAccount();
    ASSERT_NE(ada, nullptr);
    ASSERT_TRUE(connector->IsProfileRemote());
    migration.MigrateLocalProgressOfLocalProfile(ada, "blue");
    brushings.TransferBrushingsFromLocalProfile();
    ExpectMovedTo(ada, "red");
}

TEST_F(OfflineChildGetsAnAccount, WithNoProfileAtAll) {
    PlayOffline();
    ASSERT_TRUE(FileExists(nullptr));

    const auto ada = CreateAccount();
    ASSERT_NE(ada, nullptr);
    migration.MigrateLocalProgressOfLocalProfile(ada, "blue");
    brushings.TransferBrushingsFromLocalProfile();
    ExpectMovedTo(ada, "blue");
}

} // namespace
