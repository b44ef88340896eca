/*
 * Checks what outlives a restart of the app, what a change of phone wipes, which file names count
 * as game data, and what a start without a scene does. The fixture's session works on a data
 * folder inside a temporary one, and its tests put state in the engine's settings, in save files
 * and in the simulated backend. They then call Restart or NewPhone and look at all three again.
 * Engine() is asked for afresh each time, since a restart puts a new engine in place of the old.
 */
#include "cli/AppSession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Engine.h"
#include "engine/core/WallClock.h"
#include "game/progress/GameData.h"
#include "game/stores/GameDataUtils.h"
#include "platform/phone/SimulatedBackendStore.h"
#include "platform/phone/SimulatedBackendWrapper.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using TovixCli::AppSession;

// The parent folder is made first because an ofstream does not create folders; it would fail
// silently and leave no file to test with.
void Touch(const fs::path& path) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "bytes";
}

// Members are built in the order they stand here: data needs folder, and session needs data. They
// are destroyed in reverse, so the session goes before the folder it works in.
struct AppSessionTest : testing::Test {
    test_support::TempFolder folder;
    fs::path data = folder.Path() / "data";
    AppSession session{AppSession::Options{
        data, std::chrono::local_days{std::chrono::year{2025} / 6 / 30} + std::chrono::hours{8}, {}}};

    // An account signed in on the phone, with a child, as the app leaves one.
    std::int64_t SignedInFamily() {
        platform::SimulatedBackendStore& store = session.Backend().Store();
        const std::int64_t account = store.CreateAccount("family@example.test", "");
        store.SetCurrentProfile(account, store.AddProfile(account, "Sam", 7));
        store.SetSession(account);
        return account;
    }
};

TEST_F(AppSessionTest, ARestartOpensANewAppOverTheSameFolder) {
    const std::int64_t account = SignedInFamily();
    session.Engine().Settings().SetInt("tutoDisplay", 1);
    Havlora::GameDataUtils::SaveGameData(session.Engine(), Havlora::GameData{}, "1");
    session.SetBackendSilent(true);
    // Twenty frames of 0.5 s move the app's time on by 10 s, which the last check of this test
    // counts on.
    session.Engine().Run(20, 0.5f);

    session.Restart();
    // The old engine had run 20 frames, so a count of 0 can only come from a new one.
    EXPECT_EQ(session.Engine().GetTime().frameCount, 0) << "a new engine";
    EXPECT_EQ(session.Engine().Settings().GetInt("tutoDisplay"), 1);
    EXPECT_EQ(session.Backend().SignedInAccount(), account);
    EXPECT_TRUE(session.Backend().IsSilent()) << "the network stays down across a restart";
    EXPECT_TRUE(fs::exists(data / "1"));
    // The wall clock goes on from where the app left it.
    const auto now = std::chrono::floor<std::chrono::seconds>(session.Engine().GetWallClock().Now());
    // Compared in whole seconds: 08:00:00 plus 20 times 0.5 s is 08:00:10.
    EXPECT_EQ(now, std::chrono::local_days{std::chrono::year{2025} / 6 / 30} + std::chrono::hours{8} +
                       std::chrono::seconds{10});
}

TEST_F(AppSessionTest, ANewPhoneKeepsTheAccountsAndNothingOfTheApp) {
    const std::int64_t account = SignedInFamily();
    session.Engine().Settings().SetInt("tutoDisplay", 1);
    // Saved through the app, so its record of the save is there too.
    Havlora::GameDataUtils::SaveGameData(session.Engine(), Havlora::GameData{}, "1");
    // Saving the same id twice is what leaves a "1.previous" beside "1". The assertion below makes
    // sure it is there, or its absence after NewPhone would prove nothing.
    Havlora::GameDataUtils::SaveGameData(session.Engine(), Havlora::GameData{}, "1");
    ASSERT_TRUE(fs::exists(data / "1.previous"));
    // The last two names are not the app's. "12abc" begins with digits but is no id, so a check of
    // the first characters alone would delete it.
    for (const char* name : {"offlinedata", "1.unreadable", "1.unreadable.2", "Gallery/Tovix_1.png",
                             "AvatarCache/1.png", "notes.json", "12abc"}) {
        Touch(data / name);
    }

    session.NewPhone();
    EXPECT_FALSE(session.Engine().Settings().HasKey("tutoDisplay"));
    // "Gallery" and "AvatarCache" are folders here, so the whole folder has to go and not just the
    // picture in it.
    for (const char* gone :
         {"1", "1.previous", "offlinedata", "1.unreadable", "1.unreadable.2", "Gallery", "AvatarCache"}) {
        EXPECT_FALSE(fs::exists(data / gone)) << gone;
    }
    for (const char* kept : {"notes.json", "12abc", "backend.db"}) {
        EXPECT_TRUE(fs::exists(data / kept)) << "not the app's: " << kept;
    }
    EXPECT_FALSE(Havlora::GameDataUtils::LoadGameData<Havlora::GameData>(session.Engine(), "1"))
        << "no save is remembered from the old phone";
    EXPECT_FALSE(session.Backend().SignedInAccount());
    platform::SimulatedBackendStore& store = session.Backend().Store();
    // Stops the test on a wrong count, as the next line reads element 0.
    ASSERT_EQ(store.Accounts().size(), 1u);
    EXPECT_EQ(store.Accounts()[0].id, account);
    EXPECT_EQ(store.Profiles(account).size(), 1u);
}

TEST(AppSessionFiles, GameDataFilesAreTheSavesByTheirIds) {
    // An id, which may be negative, or "offlinedata" can carry suffixes, and these can be stacked
    // or numbered, as in ".previous.tmp" and ".unreadable.3".
    for (const char* name :
         {"1", "42.previous", "42.tmp", "-1", "offlinedata", "offlinedata.previous.tmp", "7.unreadable.3"}) {
        EXPECT_TRUE(AppSession::IsGameDataFile(name)) << name;
    }
    // The near misses: "-" has no digit, ".previous" is a suffix without an id, and "12abc" goes
    // on with letters after the number.
    for (const char* name :
         {"settings.db", "backend.db", "notes.json", "12abc", "-", "", ".previous", "Gallery"}) {
        EXPECT_FALSE(AppSession::IsGameDataFile(name)) << name;
    }
}

TEST(AppSessionStart, WithoutAStartUpSceneTheAppCannotStart) {
    test_support::TempFolder folder;
    // The third option is empty, as in the fixture, whose tests do not call Start. Building the
    // session works; it is Start that throws.
    AppSession session({folder.Path(), std::nullopt, {}});
    EXPECT_THROW(session.Start(), std::logic_error);
}

} // namespace
