/*
 * Checks how progress travels through the local store: the bulk goes into one file per profile,
 * while the favourite colour goes into a single prefs key shared by the local saves. The tests
 * write through the store or put files on disk directly, then compare what a fetch returns with
 * the files, the key and the log. A null profile is a valid argument and has a file of its own. In
 * the last test the order of the writes decides which earlier save can still be recovered.
 */
#include "game/stores/LocalGameProgressStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "ProgressStoresFixture.h"

namespace {

using namespace stores_test;

class LocalGameProgressStoreTest : public ProgressStoresFixture {
protected:
    // Keeps Info entries alone, in the order the logger returns them, so an error logged under the
    // same tag does not change the counts the tests assert.
    std::vector<std::string> Logged(const std::string& tag) const {
        std::vector<std::string> lines;
        for (const auto& entry : log.logger->Logs()) {
            if (entry.Tag == tag && entry.Level == Havlora::LogLevel::Info) {
                lines.push_back(entry.Message);
            }
        }
        return lines;
    }
};

TEST_F(LocalGameProgressStoreTest, SaveAndFetchGoThroughTheProfilesFile) {
    const auto local = LocalProfile();
    GameProgress saved = Progress(40, {"a1", "a2", "b1"}, "red");
    saved.ShopUnlockedMasks = {"m2"};
    // The map names all three worlds, W3 with 0, which are the same keys a fetch without a file
    // gives, so the maps can be compared whole.
    saved.NumberOfGamesPlayedByWorld = {{"W1", 3}, {"W2", 1}, {"W3", 0}};
    localStore->SaveLocalGameProgress(local, saved);
    EXPECT_TRUE(FileExists(local));
    EXPECT_FALSE(FileExists(nullptr));

    const GameProgress back = localStore->FetchLocalGameProgress(local);
    EXPECT_EQ(back.Diamonds, 40);
    EXPECT_EQ(back.UnlockedMasks, (Ids{"a1", "a2", "b1"}));
    EXPECT_EQ(back.ShopUnlockedMasks, Ids{"m2"});
    EXPECT_EQ(back.NumberOfGamesPlayedByWorld, saved.NumberOfGamesPlayedByWorld);
    EXPECT_EQ(back.FavoriteColor, "red");

    // One save and one fetch give one entry each. The size is asserted first because the next line
    // reads element 0.
    ASSERT_EQ(Logged("Local data save").size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(Logged("Local data save")[0])["Diamonds"], 40);
    ASSERT_EQ(Logged("Local data fetch").size(), 1u);
    const auto fetched = nlohmann::json::parse(Logged("Local data fetch")[0]);
    EXPECT_EQ(fetched["Diamonds"], 40);
    EXPECT_EQ(fetched["FavoriteColor"], nullptr) << "logged before the colour is set";
}

TEST_F(LocalGameProgressStoreTest, NoFileGivesTheEmptyRecordsProgress) {
    const GameProgress fetched = localStore->FetchLocalGameProgress(nullptr);
    EXPECT_EQ(fetched.Diamonds, 0);
    EXPECT_TRUE(fetched.UnlockedMasks.empty());
    EXPECT_EQ(fetched.NumberOfGamesPlayedByWorld,
              (std::map<std::string, std::int32_t>{{"W1", 0}, {"W2", 0}, {"W3", 0}}));
    EXPECT_FALSE(FileExists(nullptr)) << "a fetch writes nothing";
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(LocalGameProgressStoreTest, FavouriteColourIsOneGlobalKey) {
    const auto local = LocalProfile();
    EXPECT_EQ(localStore->GetFavoriteColor(local), "yellow") << "without the key";
    EXPECT_EQ(localStore->FetchLocalGameProgress(local).FavoriteColor, "yellow");
    EXPECT_FALSE(prefs->HasKey("FavoriteColor")) << "the default is not stored";

    // The offline reset stores an empty colour, which is kept as it is.
    profileData->ResetSaveData();
    // The default depends on whether the key exists, not on its text: after the reset the key is
    // there, so "yellow" is not used.
    EXPECT_EQ(localStore->FetchLocalGameProgress(local).FavoriteColor, "");

    // Two local saves share one colour: the last one saved.
    localStore->SaveLocalGameProgress(local, Progress(1, {}, "red"));
    // This save writes another file but the same key, so the first profile's fetch turns from red
    // to blue without its own file being touched.
    localStore->SaveLocalGameProgress(nullptr, Progress(2, {}, "blue"));
    EXPECT_EQ(prefs->GetString("FavoriteColor"), "blue");
    EXPECT_EQ(localStore->FetchLocalGameProgress(local).FavoriteColor, "blue");
    EXPECT_EQ(localStore->FetchLocalGameProgress(nullptr).FavoriteColor, "blue");
    EXPECT_EQ(Havlora::LocalGameProgressStore::FavoriteColorKey(local), "FavoriteColor");
    EXPECT_EQ(Havlora::LocalGameProgressStore::FavoriteColorKey(Remote(1001)), "FavoriteColor");

    // A progress without colour, as read straight from a file, leaves the stored one.
    localStore->SaveLocalGameProgress(local, Progress(3, {}));
    EXPECT_EQ(prefs->GetString("FavoriteColor"), "blue");
    EXPECT_EQ(localStore->FetchLocalGameProgress(local).Diamonds, 3);
}

// What cannot be read never makes the child's progress vanish: a damaged file gives the save
// before it, and a folder in the file's place is kept, never replaced by a new progress.
TEST_F(LocalGameProgressStoreTest, ADamagedFileGivesTheSaveBeforeAndNothingIsOverwritten) {
    const auto local = LocalProfile();
    localStore->SaveLocalGameProgress(local, Progress(40, {"a1"}, "red"));
    // Two saves are needed: the second, with 50 diamonds, leaves the first, with 40, as the
    // earlier copy. The stream below damages the current file alone, so the fetch falls back to 40
    // and the single mask a1.
    localStore->SaveLocalGameProgress(local, Progress(50, {"a1", "a2"}, "red"));
    std::ofstream(folder.Path() / Profile::GetID(local)) << "damaged";
    // The offline file is readable and holds 1 diamond, so a fetch that strayed to it would return
    // 1 instead of 40.
    WriteFile(nullptr, Progress(1, {}));

    const GameProgress fetched = localStore->FetchLocalGameProgress(local);
    EXPECT_EQ(fetched.Diamonds, 40);
    EXPECT_EQ(fetched.UnlockedMasks, Ids{"a1"});
    EXPECT_FALSE(log.Errors().empty());

    const std::filesystem::path offline = folder.Path() / Profile::GetID(nullptr);
    // A directory cannot be created under a name that a file still holds, so the file goes first.
    std::filesystem::remove(offline);
    std::filesystem::create_directory(offline);
    std::ofstream(offline / "inside") << "kept";
    EXPECT_EQ(localStore->FetchLocalGameProgress(nullptr).Diamonds, 0) << "neither save reads";
    localStore->SaveLocalGameProgress(nullptr, Progress(7, {}));
    // The save works because the folder was moved to the name with the suffix, which frees the
    // path for a normal file. The text is then read back through the moved folder.
    EXPECT_EQ(localStore->FetchLocalGameProgress(nullptr).Diamonds, 7);
    std::ifstream kept(offline.string() + Havlora::GameDataUtils::unreadableSuffix + "/inside");
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "kept");
}

} // namespace
