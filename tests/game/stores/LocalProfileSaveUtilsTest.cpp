/*
 * Covers how the local profile is recorded in the prefs and built again from them. An integer flag
 * tells that there is a profile, next to separate keys for name, age, colour and picture. Loading
 * reads these keys and asks the picture loader only for a picture it accepts. The loader used here
 * records the addresses it is asked for, so the tests can compare both the stored text and the
 * requests.
 */
#include "game/stores/LocalProfileSaveUtils.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FakePictureLoader.h"
#include "engine/Engine.h"
#include "game/stores/InMemoryPrefs.h"
#include "support/ConsoleLog.h"

namespace {

using Havlora::Profile;
using Havlora::TovixProfile;

class LocalProfileTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared: log takes the engine, and utils takes
    // loader and prefs, so those must stay above them.
    engine::Engine engine;
    test_support::ConsoleLog log{engine};
    std::shared_ptr<game_test::FakePictureLoader> loader = std::make_shared<game_test::FakePictureLoader>();
    std::shared_ptr<Havlora::InMemoryPrefs> prefs = std::make_shared<Havlora::InMemoryPrefs>();
    Havlora::LocalProfileSaveUtils utils{loader, prefs};
};

TEST_F(LocalProfileTest, ADefaultAvatarProfileIsSavedLoadedAndRemoved) {
    EXPECT_FALSE(utils.LocalProfileAvailable());
    EXPECT_EQ(utils.LoadLocalProfile(), nullptr);
    // Removing when there is no profile must neither create the flag key nor log a line.
    utils.RemoveLocalProfile();
    EXPECT_FALSE(prefs->HasKey("LocalAccount"));
    EXPECT_TRUE(log.Lines(Havlora::LogLevel::Info).empty());

    const auto builtIn = std::make_shared<Picture>(nullptr, Uri("avatars/red"));
    utils.SaveLocalProfile(TovixProfile(Profile::LocalProfileID, 6, "Lou", builtIn, "red"));
    EXPECT_EQ(prefs->GetInt("LocalAccount"), 1);
    EXPECT_EQ(prefs->GetString("FirstName"), "Lou");
    EXPECT_EQ(prefs->GetInt("Age"), 6);
    EXPECT_EQ(prefs->GetString("FavoriteColor"), "red");
    EXPECT_TRUE(prefs->HasKey("Picture"));
    // Saving creates the Picture key even for a built-in avatar, but does not keep its address, so
    // the loaded profile has a null avatar.
    EXPECT_EQ(prefs->GetString("Picture"), "");

    const auto loaded = utils.LoadLocalProfile();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->ID(), Profile::LocalProfileID);
    EXPECT_EQ(loaded->Name(), "Lou");
    EXPECT_EQ(loaded->Age(), 6);
    EXPECT_EQ(loaded->FavoriteColor(), "red");
    EXPECT_EQ(loaded->Avatar(), nullptr);

    utils.RemoveLocalProfile();
    EXPECT_FALSE(utils.LocalProfileAvailable());
    EXPECT_EQ(utils.LoadLocalProfile(), nullptr);
    // Removal ends the profile's availability, not its data: the name stays in the prefs although
    // loading now returns null.
    EXPECT_EQ(prefs->GetString("FirstName"), "Lou");
    // Three loads and two removals ran, yet there are just two lines: a call that meets no profile
    // logs nothing at this level.
    EXPECT_EQ(log.Lines(Havlora::LogLevel::Info),
              (std::vector<std::string>{"Found local account", "Remove local profile."}));
}

TEST_F(LocalProfileTest, APhotoAvatarIsKeptRelativeToTheStorageAndLoadedBack) {
    const auto photo = std::make_shared<Picture>(nullptr, Uri("file:///data/Tovix_3.png"));
    utils.SaveLocalProfile(TovixProfile(Profile::LocalProfileID, 5, "Ada", photo, ""));
    EXPECT_EQ(prefs->GetString("Picture"), "Tovix_3.png");

    const auto loaded = utils.LoadLocalProfile();
    ASSERT_NE(loaded->Avatar(), nullptr);
    EXPECT_EQ(loaded->Avatar()->URIAsString(), "file:///data/Tovix_3.png");
    EXPECT_EQ(loader->loaded, std::vector<std::string>{"file:///data/Tovix_3.png"});
    // An empty stored colour reads as the default one.
    EXPECT_EQ(loaded->FavoriteColor(), "yellow");
}

TEST_F(LocalProfileTest, AStoredPictureOutsideTheStorageIsUsedAsItIsOrDropped) {
    prefs->SetInt("LocalAccount", 1);
    prefs->SetString("Picture", "file:///sdcard/DCIM/me.png");
    EXPECT_EQ(utils.LoadLocalProfile()->Avatar()->URIAsString(), "file:///sdcard/DCIM/me.png");

    // The texts cover parent steps, plain or percent-encoded in either case, absolute paths, a
    // host, an encoded null byte, a space and encoded slashes. For example a/../../x.png enters a,
    // leaves it and then leaves the storage too. A dropped picture costs the avatar alone; the
    // profile still loads.
    for (const std::string escape : {"../x.png", "a/../../x.png", "%2e%2e/x.png", "a/%2E%2E/%2e%2e/x",
                                     "/etc/passwd", "//host/x", "x%00y", "a b", "..%2f..%2fx"}) {
        prefs->SetString("Picture", escape);
        const auto loaded = utils.LoadLocalProfile();
        ASSERT_NE(loaded, nullptr) << escape;
        EXPECT_EQ(loaded->Avatar(), nullptr) << escape;
    }
    // One warning for each of the nine texts. The loader's list still holds just the first
    // picture, so a dropped text never reaches the loader.
    EXPECT_EQ(log.Lines(Havlora::LogLevel::Warning).size(), 9u);
    EXPECT_EQ(loader->loaded, std::vector<std::string>{"file:///sdcard/DCIM/me.png"});
}

} // namespace
