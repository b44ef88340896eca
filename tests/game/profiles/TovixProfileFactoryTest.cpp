/*
 * The tests check how a profile gets its favourite colour and, from it, its avatar. The factory
 * fetches the progress stored under the profile's id, accepts the colour if the configured list
 * contains it and falls back to yellow otherwise, then has the loader make a picture at the avatar
 * folder plus that colour. Most tests use a recording loader and an in-memory store, so they can
 * tell which pictures were requested and how often progress was fetched. The last test runs the
 * same path with a real loader and ticks the engine until the textures arrive.
 */
#include "game/profiles/TovixProfileFactory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../stores/FakePictureLoader.h"
#include "bridge/pictures/GalleryFixture.h"
#include "engine/Engine.h"
#include "game/profiles/TovixProfile.h"
#include "support/ConsoleLog.h"
#include "support/TempFolder.h"

namespace {

using Havlora::GameProgress;
using Havlora::TovixProfile;

// Stored progress by profile id; counts the fetches.
class ProgressByProfile : public Havlora::IExternalAppDataStore<GameProgress> {
public:
    void Save(const std::shared_ptr<Havlora::Profile>& profile, const GameProgress& value) override {
        stored[profile->ID()] = value;
    }
    // An unknown id gives a default progress and still counts as a fetch. The lookup uses find, so
    // asking for a profile adds no entry to the map.
    GameProgress Fetch(const std::shared_ptr<Havlora::Profile>& profile) override {
        ++fetches;
        const auto it = stored.find(profile->ID());
        return it == stored.end() ? GameProgress{} : it->second;
    }

    std::map<std::int64_t, GameProgress> stored;
    int fetches = 0;
};

GameProgress WithColor(std::optional<std::string> color) {
    GameProgress progress;
    progress.FavoriteColor = std::move(color);
    return progress;
}

class TovixProfileFactoryTest : public ::testing::Test {
protected:
    // The loader and the store come before the factory because its initialiser takes both. The
    // tests keep these pointers to fill the store and to read what the loader recorded.
    std::shared_ptr<game_test::FakePictureLoader> loader = std::make_shared<game_test::FakePictureLoader>();
    std::shared_ptr<ProgressByProfile> store = std::make_shared<ProgressByProfile>();
    Havlora::TovixProfileFactory factory{"avatars", {{"yellow", "blue", "red", "green"}}, loader, store};
};

TEST_F(TovixProfileFactoryTest, TheStoredColourIsTakenOnlyWhenItIsAConfiguredOne) {
    struct Case {
        std::optional<std::string> stored;
        std::string color;
    };
    // The rows cover a missing, empty, blank, configured, unlisted, path-like and wrongly cased
    // colour. Matching is exact: "Red" is not "red" and ends as yellow. The path-like value must
    // not reach the avatar address, since the colour is appended to the folder name.
    for (const auto& c :
         {Case{std::nullopt, "yellow"}, Case{"", "yellow"}, Case{"  \t", "yellow"}, Case{"red", "red"},
          Case{"purple", "yellow"}, Case{"../../config/secret", "yellow"}, Case{"Red", "yellow"}}) {
        // Each pass overwrites the record of the same id, so the factory has to fetch again for
        // every profile it makes; a value kept from the first pass would fail the "red" row.
        store->stored[1001] = WithColor(c.stored);
        const auto made =
            std::dynamic_pointer_cast<TovixProfile>(factory.MakeProfile(1001, "Ada", 6, std::nullopt));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->FavoriteColor(), c.color) << c.stored.value_or("<none>");
        ASSERT_NE(made->Avatar(), nullptr);
        EXPECT_EQ(made->Avatar()->URIAsString(), "avatars/" + c.color) << c.stored.value_or("<none>");
        EXPECT_TRUE(made->HasDefaultAvatar());
        EXPECT_EQ(loader->loaded.back(), "avatars/" + c.color);
    }
    // The address function checks the name itself, so a caller that passes an unlisted name
    // directly gets the yellow picture as well.
    EXPECT_EQ(factory.GetDefaultAvatarUri("../x").OriginalString(), "avatars/yellow");
}

TEST_F(TovixProfileFactoryTest, TheLocalProfileIsMadeWithoutAskingTheBackend) {
    const auto local = std::dynamic_pointer_cast<TovixProfile>(
        factory.MakeProfile(Havlora::Profile::LocalProfileID, "Lou", 5, std::nullopt));
    ASSERT_NE(local, nullptr);
    // The local profile's id must be recognised before the store is asked; the colour and avatar
    // then come from the default alone.
    EXPECT_EQ(store->fetches, 0);
    EXPECT_EQ(local->FavoriteColor(), "yellow");
    EXPECT_EQ(local->Avatar()->URIAsString(), "avatars/yellow");
}

TEST_F(TovixProfileFactoryTest, ExtendingKeepsTheProfileAndAnAvatarThatHasAUri) {
    store->stored[7] = WithColor("blue");
    auto photo = std::make_shared<Picture>(nullptr, Uri("https://pictures.test/profile_pictures/7/a.jpg"));
    const auto plain = std::make_shared<Havlora::DefaultProfile>(7, 8, "Lou", photo);
    const auto extended = std::dynamic_pointer_cast<TovixProfile>(factory.ExtendProfile(plain));
    ASSERT_NE(extended, nullptr);
    EXPECT_EQ(extended->ID(), 7);
    EXPECT_EQ(extended->Age(), 8);
    EXPECT_EQ(extended->Name(), "Lou");
    EXPECT_EQ(extended->FavoriteColor(), "blue");
    EXPECT_EQ(extended->Avatar(), photo);
    // An avatar that has an address is kept as the same object and nothing is loaded, even though
    // the stored colour is blue.
    EXPECT_TRUE(loader->loaded.empty());

    // A picture without URI is replaced by the colour's avatar.
    const auto noUri = std::make_shared<Havlora::DefaultProfile>(
        7, 8, "Lou", std::make_shared<Picture>(nullptr, std::nullopt));
    EXPECT_EQ(factory.ExtendProfile(noUri)->Avatar()->URIAsString(), "avatars/blue");
    // One fetch for each of the two extended profiles. The null profile is rejected below, after
    // this count is read.
    EXPECT_EQ(store->fetches, 2);
    EXPECT_THROW(factory.ExtendProfile(nullptr), std::invalid_argument);
}

TEST_F(TovixProfileFactoryTest, UpdateAvatarRepointsTheSamePictureAndLeavesTheColour) {
    const auto profile =
        std::dynamic_pointer_cast<TovixProfile>(factory.MakeProfile(3, "Ada", 6, std::nullopt));
    const auto picture = profile->Avatar();
    factory.UpdateAvatar(*profile, "green");
    // The picture object stays the same and its address changes, so whoever already holds the
    // picture or listens to it follows the new avatar. The stored colour is a separate value that
    // the caller has to set.
    EXPECT_EQ(profile->Avatar(), picture);
    EXPECT_EQ(picture->URIAsString(), "avatars/green");
    EXPECT_EQ(loader->pictures.back(), picture);
    EXPECT_EQ(profile->FavoriteColor(), "yellow");

    // A profile without avatar has nothing to repoint.
    const TovixProfile bare(4, 5, "Lou", nullptr, "red");
    factory.UpdateAvatar(bare, "blue");
    EXPECT_EQ(bare.Avatar(), nullptr);
}

TEST(TovixProfile, OnlyAMissingColourBecomesTheDefault) {
    EXPECT_EQ(TovixProfile(1, 2, "a", nullptr, std::nullopt).FavoriteColor(), "yellow");
    // The profile itself replaces a missing colour but keeps an empty one. Turning an empty or
    // unlisted colour into yellow is the factory's work, so code that builds a profile directly
    // gets no such check.
    EXPECT_EQ(TovixProfile(1, 2, "a", nullptr, "").FavoriteColor(), "");
    TovixProfile profile(1, 2, "a", nullptr, "red");
    profile.SetFavoriteColor("blue");
    EXPECT_EQ(profile.FavoriteColor(), "blue");
}

TEST(FavoriteColors, TheShippedListIsReadAndABrokenOneLeavesTheDefault) {
    engine::Engine engine;
    test_support::ConsoleLog log(engine);
    const auto shipped = Havlora::FavoriteColors::Load(engine.Assets());
    EXPECT_TRUE(shipped.Contains("yellow"));
    EXPECT_GE(shipped.colorNames.size(), 2u);
    EXPECT_TRUE(log.Errors().empty());

    test_support::TempFolder assets;
    std::filesystem::create_directories(assets.Path() / "config");
    const engine::Resources broken(assets.Path());
    // The config folder exists but the file does not: the first of the two logged errors. The file
    // written next is valid JSON with a string where a list belongs, which gives the second. Both
    // leave the one-colour default.
    EXPECT_EQ(Havlora::FavoriteColors::Load(broken).colorNames, std::vector<std::string>{"yellow"});
    std::ofstream(assets.Path() / "config" / "FavoriteColors.json") << R"({"colorNames": "red"})";
    EXPECT_EQ(Havlora::FavoriteColors::Load(broken).colorNames, std::vector<std::string>{"yellow"});
    ASSERT_EQ(log.Errors().size(), 2u);
    EXPECT_NE(log.Errors()[0].find("config/FavoriteColors.json cannot be read (config/FavoriteColors.json"),
              std::string::npos)
        << log.Errors()[0];
}

// The whole road: a profile's colour picks a shipped picture that the real loader delivers.
TEST(TovixProfileFactoryWithLoader, TheDefaultAvatarArrivesFromTheShippedPictures) {
    test_support::TempFolder data;
    TestSupport::EngineWithDataFolder game(data.Path());
    auto& loaderComponent = game.engine.CreateObject("Loader").AddComponent<TestSupport::LoaderOnly>();
    const std::shared_ptr<IPictureLoader> loader =
        std::static_pointer_cast<TestSupport::LoaderOnly>(loaderComponent.shared_from_this());
    auto store = std::make_shared<ProgressByProfile>();
    store->stored[5] = WithColor("red");
    Havlora::TovixProfileFactory factory(Havlora::TovixProfileFactory::builtInAvatarFolder,
                                         Havlora::FavoriteColors::Load(game.engine.Assets()), loader, store);

    const auto profile = factory.MakeProfile(5, "Ada", 6, std::nullopt);
    const auto& avatar = *profile->Avatar();
    // The picture object exists at once, while its texture is delivered during later ticks;
    // reading it before this wait would dereference null.
    ASSERT_TRUE(game.TickUntil([&] { return avatar.PicTexture != nullptr; }, 10));
    EXPECT_EQ(avatar.PicTexture->Width(), 128);
    const auto red = avatar.PicTexture->GetPixel(64, 20);

    // The list is declared before the subscription, so it outlives the handler that writes to it.
    // Subscribing after the red texture has arrived means that the first entry recorded is the
    // result of the change to blue.
    std::vector<Picture::Texture> updates;
    engine::Subscription watch = profile->Avatar()->PictureUpdated.Connect(
        [&](const Picture::Texture& texture) { updates.push_back(texture); });
    factory.UpdateAvatar(*profile, "blue");
    ASSERT_TRUE(game.TickUntil([&] { return !updates.empty(); }, 10));
    ASSERT_NE(updates[0], nullptr);
    const auto blue = updates[0]->GetPixel(64, 20);
    // Comparing channels at one pixel of each picture shows which colour was delivered without
    // depending on exact pixel values.
    EXPECT_GT(red.r, red.b);
    EXPECT_GT(blue.b, blue.r);
}

} // namespace
