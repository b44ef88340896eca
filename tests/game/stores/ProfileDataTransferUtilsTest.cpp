/*
 * Tests moving saved data from one profile id to another, both the prefs keys and the progress. A
 * local source is read from its file, which is deleted once the target's save has gone through; a
 * remote source is fetched from the store and stays. Ids arrive as text, and one that matches no
 * profile resolves to null, which is also what the offline id gives. The connection's remote flag
 * decides whether the progress store writes to the in-memory backend or to the local files.
 */
#include "game/stores/ProfileDataTransferUtils.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "FakePictureLoader.h"
#include "ProgressStoresFixture.h"
#include "bridge/backend/IProfilesProvider.h"
#include "bridge/profiles/ProfileFinder.h"
#include "game/profiles/TovixProfile.h"
#include "game/stores/GameProgressStore.h"
#include "game/stores/LocalProfileSaveUtils.h"

namespace {

using namespace stores_test;
using Havlora::ProfileDataTransferUtils;

// The test sets the list directly, so the finder knows these profiles alone. No current profile is
// reported; here the connection's flag decides where progress goes.
class FixedProfiles final : public Havlora::IProfilesProvider {
public:
    std::shared_ptr<Profile> CurrentProfile() const override { return nullptr; }
    std::optional<Havlora::ProfileList> Profiles() const override { return list; }

    Havlora::ProfileList list;
};

const std::string localID = std::to_string(Profile::LocalProfileID);

class ProfileDataTransferUtilsTest : public ProgressStoresFixture {
protected:
    ProfileDataTransferUtilsTest() {
        // Saves go to appData while this is true; a test that wants the local files as target
        // switches it off.
        connection->remote = true;
        // Filling the list here still reaches the finder inside transfer, because both hold the
        // same provider object.
        profiles->list = {ada, ben};
    }

    // Until this runs, localID resolves to null although the id itself is a valid one.
    void RecordLocalProfile() {
        localProfileSave->SaveLocalProfile(
            Havlora::TovixProfile(Profile::LocalProfileID, 6, "Lou", nullptr, "red"));
    }

    std::shared_ptr<Profile> ada = Remote(1001);
    std::shared_ptr<Profile> ben = Remote(1002);
    std::shared_ptr<FakeConnection> connection = std::make_shared<FakeConnection>();
    std::shared_ptr<MemoryAppDataStore> appData = std::make_shared<MemoryAppDataStore>();
    std::shared_ptr<Havlora::GameProgressStore> store =
        std::make_shared<Havlora::GameProgressStore>(appData, connection, localStore);
    std::shared_ptr<FixedProfiles> profiles = std::make_shared<FixedProfiles>();
    std::shared_ptr<Havlora::LocalProfileSaveUtils> localProfileSave =
        std::make_shared<Havlora::LocalProfileSaveUtils>(std::make_shared<game_test::FakePictureLoader>(),
                                                         prefs);
    // Declared last because its arguments use the members above, next to files, converter and
    // profileData from the base fixture.
    ProfileDataTransferUtils transfer{
        localProfileSave, files,
        converter,        store,
        profileData,      std::make_shared<const Havlora::ProfileFinder>(profiles)};
};

TEST_F(ProfileDataTransferUtilsTest, LocalFilesMoveToTheAccountsProfileWithTheirKeys) {
    struct Case {
        const char* name;
        bool recordLocal;
        std::shared_ptr<Profile> source; // whose file
        std::string fromID;
    };
    const Case cases[] = {
        {"the offline local profile", true, LocalProfile(), localID},
        {"no profile", false, nullptr, "offlinedata"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases write to the same target. Without clearing, the second could pass on the 15
        // diamonds left by the first.
        appData->records.clear();
        if (c.recordLocal) {
            RecordLocalProfile();
        }
        WriteFile(c.source, Progress(15, {"a1"}));
        // The flag is set under the source id and looked up under 1001 after the transfer, which
        // shows that the keys are carried over along with the progress.
        profileData->SetMapFirstTutoViewed(c.fromID, true);

        transfer.TransferSaveDataBetween(c.fromID, "1001");
        EXPECT_TRUE(profileData->GetMapFirstTutoViewed("1001"));
        // The count is asserted before indexing, since operator[] would create an empty record for
        // a missing id.
        ASSERT_EQ(appData->records.count("1001"), 1u);
        EXPECT_EQ(appData->records["1001"].Diamonds, 15);
        EXPECT_EQ(appData->records["1001"].FavoriteColor, std::nullopt) << "read straight from the file";
        EXPECT_FALSE(FileExists(c.source));
        // Lets the second case start without a recorded local profile; there the call finds none
        // to remove.
        localProfileSave->RemoveLocalProfile();
    }

    // No file: the empty progress is saved.
    transfer.TransferSaveDataBetween("offlinedata", "1002");
    // The null record converts to the empty progress, so a missing file still gives the target a
    // record of its own.
    EXPECT_EQ(Json(appData->records["1002"]), Json(converter->ToGameProgress(nullptr)));
}

TEST_F(ProfileDataTransferUtilsTest, ARemoteSourceIsFetchedAndKept) {
    appData->records["1001"] = Progress(50, {"b1"}, "green");
    // A file under Ada's id is planted with 1 diamond: if it were taken as the source, Ben would
    // get 1 instead of 50.
    WriteFile(ada, Progress(1, {}));
    transfer.TransferSaveDataBetween("1001", "1002");
    EXPECT_EQ(Json(appData->records["1002"]), Json(appData->records["1001"]));
    EXPECT_TRUE(FileExists(ada)) << "a remote profile's file is no source";
}

TEST_F(ProfileDataTransferUtilsTest, NothingIsLostWhenSourceAndTargetAreOneFile) {
    // Equal ids: no keys, no progress, and the file stays.
    RecordLocalProfile();
    WriteFile(LocalProfile(), Progress(15, {"a1"}));
    profileData->SetMapFirstTutoViewed(localID, true);
    // With the local files as target, source and target are the same file. Saving to it and then
    // deleting the source would lose the 15 diamonds, so equal ids must change nothing.
    connection->remote = false;
    transfer.TransferSaveDataBetween(localID, localID);
    ASSERT_TRUE(FileExists(LocalProfile()));
    EXPECT_EQ(ReadFile(LocalProfile())->Diamonds, 15);
    EXPECT_TRUE(profileData->GetMapFirstTutoViewed(localID));
    connection->remote = true;
    appData->records["1001"] = Progress(4, {});
    transfer.TransferSaveDataBetween("1001", "1001");
    EXPECT_EQ(appData->records.size(), 1u);
    appData->records.clear();
    connection->remote = false;

    // An id the list lacks is no profile, whose file the local store would write: kept.
    WriteFile(nullptr, Progress(9, {}));
    // The two ids differ as text, so comparing them is not enough here: 999 resolves to null, and
    // a save for null goes to the very file being read. Deleting it afterwards would lose the 9
    // diamonds.
    transfer.TransferSaveDataBetween("offlinedata", "999");
    ASSERT_TRUE(FileExists(nullptr));
    EXPECT_EQ(ReadFile(nullptr)->Diamonds, 9);
    EXPECT_TRUE(appData->records.empty());
}

TEST_F(ProfileDataTransferUtilsTest, AFailedSaveKeepsTheSourceFile) {
    WriteFile(nullptr, Progress(9, {}));
    appData->failSaves = true;
    // The exception reaches the caller before the source is deleted, so the 9 diamonds are still
    // on disk.
    EXPECT_THROW(transfer.TransferSaveDataBetween("offlinedata", "1001"), std::runtime_error);
    EXPECT_TRUE(FileExists(nullptr));
    // No profile for an id the list lacks: the backend store refuses it before anything is deleted.
    appData->failSaves = false;
    EXPECT_THROW(transfer.TransferSaveDataBetween("offlinedata", "999"), std::invalid_argument);
    EXPECT_TRUE(FileExists(nullptr));
}

TEST_F(ProfileDataTransferUtilsTest, ProfilesByIdText) {
    EXPECT_EQ(transfer.GetProfileOrLocal("offlinedata"), nullptr);
    EXPECT_EQ(transfer.GetProfileOrLocal(localID), nullptr) << "no local profile recorded";
    RecordLocalProfile();
    const auto local = transfer.GetProfileOrLocal(localID);
    ASSERT_NE(local, nullptr);
    EXPECT_TRUE(local->IsLocal());
    EXPECT_EQ(local->Name(), "Lou");
    // Comparing shared pointers checks identity: the result is the list's own object, not a copy
    // of it.
    EXPECT_EQ(transfer.GetProfileOrLocal("1002"), ben);
    EXPECT_EQ(transfer.GetProfileOrLocal("999"), nullptr);
    // As a number 01001 equals Ada's id, yet it gives null: the text must have the id's exact
    // form.
    EXPECT_EQ(transfer.GetProfileOrLocal("01001"), nullptr);

    // Null counts as local, in line with the offline file it stands for in a transfer.
    EXPECT_TRUE(ProfileDataTransferUtils::IsProfileLocal(nullptr));
    EXPECT_TRUE(ProfileDataTransferUtils::IsProfileLocal(LocalProfile()));
    EXPECT_FALSE(ProfileDataTransferUtils::IsProfileLocal(ada));
}

} // namespace
