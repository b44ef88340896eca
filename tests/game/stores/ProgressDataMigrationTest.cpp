/*
 * Runs the progress migration against real game-data files in a temporary folder and checks what
 * reaches the target profile, what stays on disk and which favourite colour wins. The first group
 * of tests swaps the backend for an in-memory record map and switches the current profile by hand,
 * so that merging, repeated runs, failed saves and a source that is also the target can be staged
 * one at a time. The second group plays offline first, then creates an account, migrates, and
 * reads the result back from the backend's stored data together with the transferred brushings. In
 * both groups the store picks the destination from the current profile, so the connection state
 * has to be set before the migration is called.
 */
#include "game/stores/ProgressDataMigration.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "FakePictureLoader.h"
#include "PhoneStoresFixture.h"
#include "game/profiles/TovixProfile.h"
#include "game/stores/LocalBrushingTransfer.h"
#include "game/stores/LocalProfileSaveUtils.h"
#include "game/stores/LocalProgressRetriever.h"

namespace {

using namespace stores_test;

// Wires the migration to a store over the in-memory backend. With connection->remote left false,
// as it starts, saves go to the local store's files; tests that expect records in appData set it
// to true first.
class ProgressDataMigrationTest : public ProgressStoresFixture {
protected:
    ProgressDataMigrationTest() {
        // The retriever reads through the same files, converter and prefs-backed objects the
        // fixture writes with, so a file written by a test is the one the migration finds.
        retriever->InjectBindings(localStore, files, converter, profileData);
        migration.InjectBindings(store, retriever);
    }

    std::shared_ptr<FakeConnection> connection = std::make_shared<FakeConnection>();
    std::shared_ptr<MemoryAppDataStore> appData = std::make_shared<MemoryAppDataStore>();
    // Built from appData and connection, so those two must stay declared above it.
    std::shared_ptr<Havlora::GameProgressStore> store =
        std::make_shared<Havlora::GameProgressStore>(appData, connection, localStore);
    std::shared_ptr<Havlora::LocalProgressRetriever> retriever =
        std::make_shared<Havlora::LocalProgressRetriever>();
    Havlora::ProgressDataMigration migration;
    // The id 1001 is also the record key: Profile::GetID turns it into the "1001" looked up in
    // appData->records.
    std::shared_ptr<Profile> ada = Remote(1001);
};

// Walks the colour choice through each source of progress. The global key counts when the local
// profile's file is the source; with the offline file or with no file it still holds "red", yet
// the caller's "blue" is expected.
TEST_F(ProgressDataMigrationTest, AnEmptyRetrievedColourTakesTheCallersColour) {
    connection->remote = true;
    struct Case {
        const char* name;
        bool localFile;
        bool offlineFile;
        // Absent and empty are separate cases: nullopt deletes the key, while "" stores an empty
        // string, and both must fall back to the caller's colour.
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
        // Records and prefs outlive an iteration, so both are reset here. The files need no reset,
        // because the checks at the end of a case require the migration to have removed them.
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
        // The two files hold different amounts, so the number shows which one was read: 10 for the
        // local profile's, 20 for the offline one, 0 when neither exists.
        EXPECT_EQ(migrated.Diamonds, c.localFile ? 10 : c.offlineFile ? 20 : 0);
        if (!c.localFile && !c.offlineFile) {
            // Nothing to move, but the chosen colour is kept with the profile's progress.
            ASSERT_EQ(appData->records.count("1001"), 1u);
            EXPECT_EQ(Json(appData->records["1001"]), Json(migrated));
            continue;
        }
        ASSERT_EQ(appData->records.count("1001"), 1u);
        EXPECT_EQ(Json(appData->records["1001"]), Json(migrated));
        EXPECT_FALSE(FileExists(LocalProfile()));
        EXPECT_FALSE(FileExists(nullptr));
    }
}

// The account's progress (another phone's games) and the offline child's, as one child's.
TEST_F(ProgressDataMigrationTest, AnOfflineChildsProgressIsMergedIntoTheAccountsOwn) {
    connection->remote = true;
    using Counts = std::map<std::string, std::int32_t>;
    // Builds a record with all the merged fields except UnlockedBackgrounds, which stays empty;
    // the expected ones come from Case::backgrounds.
    const auto account = [](std::int32_t diamonds, Ids masks, Ids shopMasks, Ids shopBackgrounds,
                            Counts withMask, Counts finished, std::optional<std::string> colour) {
        GameProgress progress = Progress(diamonds, std::move(masks), std::move(colour));
        progress.ShopUnlockedMasks = std::move(shopMasks);
        progress.ShopUnlockedBackgrounds = std::move(shopBackgrounds);
        progress.NumberOfGamesPlayedByWorld = std::move(withMask);
        progress.NumberOfFinishedGamesByWorld = std::move(finished);
        return progress;
    };
    struct Case {
        const char* name;
        std::optional<GameProgress> account; // none: the backend holds nothing for the profile
        GameProgress offline;                // the local profile's file, the global colour "red"
        GameProgress merged;
        Ids backgrounds; // of the merged progress
    };
    // The upper limit for the last case: most - 10 plus 50 diamonds would overflow a signed 32-bit
    // integer, so the expected sum is most itself, and likewise for W1 with most + 1 games.
    const std::int32_t most = std::numeric_limits<std::int32_t>::max();
    // In the second case the lists keep the account's order and gain just the new ids: a1, a2 plus
    // a2, a1, b1 gives a1, a2, b1. Counts add up per world, so W1 goes from 2 + 1 to 3 and W2 from
    // nothing + 1 to 1. Worlds with no count on either side appear as 0 in the result.
    const Case cases[] = {
        {"a new account takes the offline progress as it is",
         std::nullopt,
         account(50, {"a1", "a2"}, {"m1"}, {"moon"}, {{"W1", 2}}, {{"W1", 3}}, {}),
         account(50, {"a1", "a2"}, {"m1"}, {"moon"}, {{"W1", 2}, {"W2", 0}, {"W3", 0}},
                 {{"W1", 3}, {"W2", 0}, {"W3", 0}}, "red"),
         {"W1"}},
        {"an account with progress adds the offline games to its own",
         account(300, {"a1", "a2"}, {"m1"}, {"castle"}, {{"W1", 2}}, {{"W1", 3}, {"W2", 1}}, "green"),
         account(50, {"a2", "a1", "b1"}, {"m2", "m1"}, {"moon"}, {{"W1", 1}, {"W2", 1}},
                 {{"W1", 2}, {"W3", 4}}, {}),
         account(350, {"a1", "a2", "b1"}, {"m1", "m2"}, {"castle", "moon"}, {{"W1", 3}, {"W2", 1}, {"W3", 0}},
                 {{"W1", 5}, {"W2", 1}, {"W3", 4}}, "green"),
         {"W1", "W2"}},
        {"an account without colour takes the offline child's",
         account(300, {}, {}, {}, {}, {}, ""),
         account(0, {}, {}, {}, {}, {}, {}),
         account(300, {}, {}, {}, {{"W1", 0}, {"W2", 0}, {"W3", 0}}, {{"W1", 0}, {"W2", 0}, {"W3", 0}},
                 "red"),
         {}},
        {"sums stop at the largest count",
         account(most - 10, {}, {}, {}, {{"W1", most}}, {}, "green"),
         account(50, {}, {}, {}, {{"W1", 1}}, {}, {}),
         account(most, {}, {}, {}, {{"W1", most}, {"W2", 0}, {"W3", 0}}, {{"W1", 0}, {"W2", 0}, {"W3", 0}},
                 "green"),
         {}},
    };
    // Set once for all cases. "red" shows up in the result when the account has no colour or an
    // empty one; an account with "green" keeps it, and the caller's "blue" is never expected.
    prefs->SetString("FavoriteColor", "red");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        appData->records.clear();
        // Without an account the map has no entry at all, so the store's fetch yields a default
        // GameProgress rather than a stored one.
        if (c.account) {
            appData->records["1001"] = *c.account;
        }
        WriteFile(LocalProfile(), c.offline);
        // The backgrounds must match the merged masks: a1, a2 and b1 give W1 and W2, although
        // neither input record lists a background.
        GameProgress expected = c.merged;
        expected.UnlockedBackgrounds = c.backgrounds;

        const GameProgress migrated = migration.MigrateLocalProgressOfLocalProfile(ada, "blue");
        EXPECT_EQ(Json(migrated), Json(expected));
        EXPECT_EQ(Json(appData->records["1001"]), Json(expected));
        EXPECT_FALSE(FileExists(LocalProfile()));
    }
}

// Guards against counting the same offline games twice. The first run gives 300 + 50 = 350 and
// removes the file; adding the 50 again would show up as 400.
TEST_F(ProgressDataMigrationTest, ASecondRunWithNoFileLeftWritesNothing) {
    connection->remote = true;
    appData->records["1001"] = Progress(300, {"c1"}, "green");
    WriteFile(LocalProfile(), Progress(50, {"a1"}));
    EXPECT_EQ(migration.MigrateLocalProgressOfLocalProfile(ada, "blue").Diamonds, 350);
    const std::string merged = Json(appData->records["1001"]);

    // Fetch ignores this flag, so the later runs can still return the stored progress, but a save
    // would throw out of the call and end the test.
    appData->failSaves = true; // any write now fails the run
    const GameProgress again = migration.MigrateLocalProgressOfLocalProfile(ada, "blue");
    EXPECT_EQ(Json(again), merged) << "the progress the profile has";
    EXPECT_EQ(migration.MigrateLocalProgressOfRemoteProfile(ada, "blue").Diamonds, 350);
    EXPECT_EQ(Json(appData->records["1001"]), merged);
}

// The source here is the file named after the remote profile's own id. The local profile's file,
// with 1 diamond, lies beside it as a decoy: it must be neither added to the 8 nor deleted.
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

    // A null profile is refused with an exception, and the local profile's file must survive that
    // call too.
    EXPECT_THROW(migration.MigrateLocalProgressOfRemoteProfile(nullptr, "blue"), std::invalid_argument);
    EXPECT_TRUE(FileExists(LocalProfile()));
}

// Pins the order of the two steps: save first, delete afterwards. Deleting first would lose the
// child's only copy when the backend throws.
TEST_F(ProgressDataMigrationTest, AFailedSaveKeepsTheFile) {
    connection->remote = true;
    WriteFile(LocalProfile(), Progress(10, {"a1"}));
    appData->failSaves = true;
    EXPECT_THROW(migration.MigrateLocalProgressOfLocalProfile(ada, "blue"), std::runtime_error);
    // An ASSERT because the next line dereferences the optional that ReadFile returns, which is
    // empty without a file.
    ASSERT_TRUE(FileExists(LocalProfile()));
    EXPECT_EQ(ReadFile(LocalProfile())->Diamonds, 10);

    appData->failSaves = false;
    // The retry gives 10, not 20, since the failed save left no record behind to be merged with
    // the file.
    EXPECT_EQ(migration.MigrateLocalProgressOfLocalProfile(ada, "blue").Diamonds, 10);
    EXPECT_FALSE(FileExists(LocalProfile()));
}

// Neither connection flag is set, so the store saves to files. When source and target share an id,
// removing the source after the save would remove the progress just saved.
TEST_F(ProgressDataMigrationTest, MigratingAFileOntoItselfKeepsIt) {
    // The local store current: the target's file is the one read.
    prefs->SetString("FavoriteColor", "red");
    WriteFile(LocalProfile(), Progress(10, {"a1"}));
    // LocalProfile() makes a new object on each call, so source and target match by id here, not
    // by pointer.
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
    // Ben's id differs from the local profile's, so the 10 diamonds end up in his file and the
    // source goes away. The empty records afterwards show that no step of this test reached the
    // backend.
    EXPECT_EQ(migration.MigrateLocalProgressOfLocalProfile(ben, "blue").Diamonds, 10);
    EXPECT_FALSE(FileExists(LocalProfile()));
    EXPECT_EQ(ReadFile(ben)->Diamonds, 10);
    EXPECT_TRUE(appData->records.empty());
}

// A child played without an account, then the family makes one: the progress and the brushings
// made offline end up on the backend under the new account's profile.
class OfflineChildGetsAnAccount : public PhoneStoresFixture {
protected:
    // The brushing transfer has its own bindings and runs as a separate call; migrating the
    // progress does not move the brushings.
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
        // Built from a calendar day and an hour without a time zone, so the timestamp depends
        // neither on the clock nor on the zone of the machine running the test.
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
        // The id under which brushings are filed is derived from localProfileSave, so a test that
        // wants them under the local profile has to save that profile before calling PlayOffline.
        const std::string id = Havlora::LocalBrushingTransfer::LocalBrushingsProfileID(*localProfileSave);
        // The two brushings differ in duration and points and lie on either side of the 120 goal,
        // so a swapped or doubled one is noticed in ExpectMovedTo.
        profileData->AddLocalBrushing(id, Brushed(110, 40));
        profileData->AddLocalBrushing(id, Brushed(125, 55));
    }

    void ExpectMovedTo(const std::shared_ptr<Profile>& ada, const std::string& colour) {
        // Reads the backend's stored JSON instead of asking the store, so the check does not
        // depend on the code that wrote it.
        const auto record = Stored(ada)["externalAppData"];
        EXPECT_EQ(record["Diamonds"], 30);
        EXPECT_EQ(record["UnlockedMasks"], nlohmann::json::array({"a1", "a2"}));
        EXPECT_EQ(record["FavoriteColor"], colour);
        EXPECT_EQ(record["NumberOfGamesPlayedByWorld"]["W1"], 2);

        engine.Tick(0.1f);
        const auto sent = connector->GetBrushings();
        // Stops here on a wrong count, because the lines below index entries 0 and 1. Their order
        // must be the order in which they were added.
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(sent[0].Duration, 110);
        EXPECT_EQ(sent[1].Duration, 125);
        EXPECT_EQ(sent[1].Points, 55);

        EXPECT_FALSE(FileExists(LocalProfile()));
        EXPECT_FALSE(FileExists(nullptr));
        // One key belongs to play with a local profile, the other to play without any. Checking
        // both lets the two tests share this helper, and a key left behind would mean brushings
        // still waiting on the phone.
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

// The colour saved with the local profile, "red", must reach the account in place of the caller's
// "blue".
TEST_F(OfflineChildGetsAnAccount, WithTheLocalProfile) {
    localProfileSave->SaveLocalProfile(
        Havlora::TovixProfile(Profile::LocalProfileID, 6, "Lou", nullptr, "red"));
    connector->CreateLocalProfile("Lou", "6");
    PlayOffline();
    ASSERT_TRUE(FileExists(LocalProfile()));

    const auto ada = CreateAccount();
    ASSERT_NE(ada, nullptr);
    // The store chooses its destination from the current profile, so the account has to be current
    // before the migration runs; otherwise the progress would stay in local files.
    ASSERT_TRUE(connector->IsProfileRemote());
    migration.MigrateLocalProgressOfLocalProfile(ada, "blue");
    brushings.TransferBrushingsFromLocalProfile();
    ExpectMovedTo(ada, "red");
}

// The parent logs in on a second phone where the child played offline: the account's games from
// the first phone stay, the second phone's are added, and a later run changes nothing.
TEST_F(OfflineChildGetsAnAccount, OntoAnAccountThatAlreadyHasProgress) {
    PlayOffline();
    const auto ada = CreateAccount();
    ASSERT_NE(ada, nullptr);
    GameProgress firstPhone = Progress(300, {"c1"}, "green");
    // W2 is left out on purpose of the check below: the merge gives W1 1 + 2 = 3, W2 0 from the
    // offline side and W3 4 + 0 = 4.
    firstPhone.NumberOfGamesPlayedByWorld = {{"W1", 1}, {"W3", 4}};
    store->Save(ada, firstPhone);

    // Both runs expect the same numbers. A second addition of the offline 30 would turn 330 into
    // 360.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "the migration" : "a second run with no file left");
        migration.MigrateLocalProgressOfLocalProfile(ada, "blue");
        const auto record = Stored(ada)["externalAppData"];
        EXPECT_EQ(record["Diamonds"], 330);
        EXPECT_EQ(record["UnlockedMasks"], nlohmann::json::array({"c1", "a1", "a2"}));
        EXPECT_EQ(record["FavoriteColor"], "green");
        EXPECT_EQ(record["NumberOfGamesPlayedByWorld"], nlohmann::json({{"W1", 3}, {"W2", 0}, {"W3", 4}}));
        EXPECT_FALSE(FileExists(nullptr));
    }
}

TEST_F(OfflineChildGetsAnAccount, WithNoProfileAtAll) {
    PlayOffline();
    ASSERT_TRUE(FileExists(nullptr));

    const auto ada = CreateAccount();
    ASSERT_NE(ada, nullptr);
    migration.MigrateLocalProgressOfLocalProfile(ada, "blue");
    brushings.TransferBrushingsFromLocalProfile();
    // No profile was saved, so there is no chosen colour to carry over and the caller's "blue" is
    // used.
    ExpectMovedTo(ada, "blue");
}

} // namespace
