/*
 * Checks the retrieval that takes saved progress from a file once: it reads the file and then
 * deletes it, so the same progress cannot be taken twice. The tests place files, call a retrieval
 * and look at the result, the debug lines and the files that remain. Retrieval by profile gives an
 * empty optional when there is no file, whereas the ones for the remote and the local profile give
 * a default progress. InjectBindings must run before the retriever is used.
 */
#include "game/stores/LocalProgressRetriever.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "ProgressStoresFixture.h"

namespace {

using namespace stores_test;

class LocalProgressRetrieverTest : public ProgressStoresFixture {
protected:
    // Runs in the constructor body, when the base fixture's stores and the retriever member
    // already exist.
    LocalProgressRetrieverTest() { retriever.InjectBindings(localStore, files, converter, profileData); }

    // The log keeps earlier lines, so a text found once is found from then on. A check that a text
    // is absent must therefore come before the call that logs it.
    bool Debugged(const std::string& text) const {
        const auto lines = log.Lines(Havlora::LogLevel::Debug);
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }

    Havlora::LocalProgressRetriever retriever;
};

TEST_F(LocalProgressRetrieverTest, AProfilesFileIsReadWithTheGlobalColourAndDeleted) {
    const auto ben = Remote(2002);
    WriteFile(ben, Progress(12, {"a1"}));
    // The progress written to the file has no colour; retrieval by profile fills it in from this
    // key.
    prefs->SetString("FavoriteColor", "green");

    const auto progress = retriever.RetrieveLocalProgressOfProfile(ben);
    ASSERT_TRUE(progress.has_value());
    EXPECT_EQ(progress->Diamonds, 12);
    EXPECT_EQ(progress->UnlockedMasks, Ids{"a1"});
    EXPECT_EQ(progress->FavoriteColor, "green");
    EXPECT_TRUE(Debugged("Retrieving with an existing local profile"));
    EXPECT_FALSE(FileExists(ben));
    EXPECT_FALSE(retriever.RetrieveLocalProgressOfProfile(ben).has_value()) << "read only once";

    // Without the key the colour is empty, not the local store's default.
    prefs->DeleteKey("FavoriteColor");
    WriteFile(ben, Progress(1, {}));
    EXPECT_EQ(retriever.RetrieveLocalProgressOfProfile(ben)->FavoriteColor, "");
}

TEST_F(LocalProgressRetrieverTest, TheRemoteProfilesRetrieval) {
    // Null selects the offline file in the stores, but it is no remote profile, so this call
    // throws instead of reading that file.
    EXPECT_THROW(retriever.RetrieveLocalProgressOfRemoteProfile(nullptr), std::invalid_argument);

    const auto ben = Remote(2002);
    WriteFile(nullptr, Progress(7, {}));
    const GameProgress none = retriever.RetrieveLocalProgressOfRemoteProfile(ben);
    EXPECT_EQ(Json(none), Json(GameProgress{}));
    EXPECT_TRUE(Debugged("Retrieving local progress returned empty"));
    EXPECT_TRUE(FileExists(nullptr)) << "another profile's file is not touched";

    WriteFile(ben, Progress(5, {"b1"}));
    EXPECT_EQ(retriever.RetrieveLocalProgressOfRemoteProfile(ben).Diamonds, 5);
    EXPECT_FALSE(FileExists(ben));
}

TEST_F(LocalProgressRetrieverTest, TheLocalProfilesRetrievalTriesItsFileThenTheOfflineFile) {
    const auto local = LocalProfile();
    prefs->SetString("FavoriteColor", "red");
    WriteFile(local, Progress(1, {"a1"}));
    WriteFile(nullptr, Progress(2, {"b1"}));

    // Both files: the local profile's is taken, the offline one stays.
    GameProgress first = retriever.RetrieveLocalProgressOfLocalProfile();
    // The diamonds, 1 and 2, tell the two sources apart. The first call ends at the local
    // profile's file, so it takes a second call to reach the offline one.
    EXPECT_EQ(first.Diamonds, 1);
    EXPECT_EQ(first.FavoriteColor, "red");
    EXPECT_FALSE(FileExists(local));
    EXPECT_TRUE(FileExists(nullptr));

    // Only the offline file: its progress, without colour, and it is deleted.
    GameProgress second = retriever.RetrieveLocalProgressOfLocalProfile();
    EXPECT_EQ(second.Diamonds, 2);
    // The "red" in the prefs is not filled in for the offline file. An unset colour is not the
    // same as an empty one: the local store leaves its stored colour alone when it saves a
    // progress without one.
    EXPECT_EQ(second.FavoriteColor, std::nullopt);
    EXPECT_FALSE(FileExists(nullptr));

    // No file at all.
    EXPECT_FALSE(Debugged("Retrieving local progress returned empty"));
    EXPECT_EQ(Json(retriever.RetrieveLocalProgressOfLocalProfile()), Json(GameProgress{}));
    EXPECT_TRUE(Debugged("Retrieving local progress returned empty"));
}

TEST_F(LocalProgressRetrieverTest, AnUnreadableFileIsSetAsideAndTheNextOneIsTaken) {
    const auto local = LocalProfile();
    // Reading this text fails, so the file is renamed with the suffix and the search goes on to
    // the offline file with its 2 diamonds.
    std::ofstream(folder.Path() / Profile::GetID(local)) << "not what we wrote";
    WriteFile(nullptr, Progress(2, {"b1"}));

    const GameProgress progress = retriever.RetrieveLocalProgressOfLocalProfile();
    EXPECT_EQ(progress.Diamonds, 2) << "the readable offline file";
    EXPECT_FALSE(FileExists(nullptr));
    EXPECT_FALSE(FileExists(local));
    std::ifstream aside(folder.Path() / (Profile::GetID(local) + Havlora::GameDataUtils::unreadableSuffix));
    std::string kept;
    std::getline(aside, kept);
    EXPECT_EQ(kept, "not what we wrote") << "kept for whoever can read it";
    EXPECT_FALSE(log.Errors().empty());

    std::ofstream(folder.Path() / "2002") << "garbage";
    // A remote profile has no second file to fall back on, so an unreadable one gives the default
    // progress rather than an exception.
    EXPECT_EQ(Json(retriever.RetrieveLocalProgressOfRemoteProfile(Remote(2002))), Json(GameProgress{}));
}

TEST_F(LocalProgressRetrieverTest, ReadingAloneKeepsTheFileUntilItIsDeleted) {
    const auto ben = Remote(2002);
    WriteFile(ben, Progress(3, {}));
    // Reading and deleting are separate calls here, so a caller can store the progress before
    // giving up the file. The result carries its owner, and Delete needs no other argument.
    const auto file = retriever.ReadLocalProgressOfProfile(ben);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->owner, ben);
    EXPECT_TRUE(FileExists(ben));
    retriever.Delete(*file);
    EXPECT_FALSE(FileExists(ben));

    Havlora::LocalProgressRetriever notInjected;
    // A retriever without its bindings reports the wrong call order with a logic_error.
    EXPECT_THROW(notInjected.RetrieveLocalProgressOfLocalProfile(), std::logic_error);
}

} // namespace
