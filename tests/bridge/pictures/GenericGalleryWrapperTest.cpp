/*
 * Drives the picture loader with engine ticks against a local HTTP server and a temporary data
 * folder. A request gives a URI, a picture type and callbacks, and its last argument says whether
 * it is only queued (true) or also starts the run (false). The run handles one entry at a time:
 * backend avatars come from memory, else from disk, else from the server, relative URIs name
 * built-in pictures, and gallery and thumbnail entries read local files. The tests judge it by
 * callback order, engine reports, the server's request list and the cache queries. A second
 * MakeGame() over the same folder stands for a new run of the program.
 */
#include "bridge/pictures/GenericGalleryWrapper.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "GalleryFixture.h"
#include "LocalHttpServer.h"

namespace {

using namespace std::string_literals;
using TestSupport::EngineWithDataFolder;
using TestSupport::LoaderOnly;
namespace fs = std::filesystem;

constexpr const char* publicPath = "/profile_pictures/123/abcd.jpg";
constexpr const char* privatePath = "/v2/accounts/picture/42/a/b/c.jpg";

class GenericGalleryWrapperTest : public ::testing::Test {
protected:
    GenericGalleryWrapperTest() {
        // The two pictures differ in size, 10 x 8 and 6 x 4, so the width of a delivered texture
        // tells which one it is.
        server.Serve(publicPath, {200, TestSupport::SolidPng(10, 8)});
        server.Serve(privatePath, {200, TestSupport::SolidPng(6, 4)});
    }

    // Both origins point at the one local server, so either URL shape is accepted. The game lives
    // on the heap because its report handler captures its address, which must not change.
    std::unique_ptr<EngineWithDataFolder> MakeGame() {
        auto game = std::make_unique<EngineWithDataFolder>(data.Path(), server.Origin(), server.Origin());
        return game;
    }

    static LoaderOnly& AddLoader(EngineWithDataFolder& game) {
        return game.engine.CreateObject("Loader").AddComponent<LoaderOnly>();
    }

    Uri Url(const std::string& path) const { return Uri(server.Origin() + path); }
    // Asks BackendPictureURI for the name instead of spelling it out, so these tests keep working
    // if the naming scheme changes.
    std::string CacheName(const std::string& path) const {
        return Havlora::BackendPictureURI(Url(path), {server.Origin(), server.Origin()}).CacheFileName();
    }

    // The fixture is built anew for each test, so neither cached files nor the server's request
    // list carry over from one test to the next.
    test_support::TempFolder data;
    TestSupport::LocalHttpServer server;
};

TEST_F(GenericGalleryWrapperTest, AvatarIsDownloadedOnceThenServedFromDiskThenFromMemory) {
    const fs::path cacheFile = data.Path() / "AvatarCache" / CacheName(publicPath);
    {
        // The inner scope ends the first run: the loader and its memory cache go away with the
        // engine, while the folder and the server stay.
        auto game = MakeGame();
        auto& loader = AddLoader(*game);
        std::shared_ptr<Picture> got;
        loader.LoadPicture(
            Url(publicPath), PictureType::Avatar, [&](const auto& p) { got = p; }, false);
        EXPECT_TRUE(loader.IsDownloading());
        ASSERT_TRUE(game->TickUntil([&] { return got != nullptr; }));
        ASSERT_NE(got->PicTexture, nullptr);
        EXPECT_EQ(got->PicTexture->Width(), 10);
        EXPECT_EQ(got->PicTexture->Height(), 8);
        EXPECT_EQ(server.Requests(), (std::vector<std::string>{publicPath}));
        EXPECT_TRUE(game->Reported("Downloaded from " + Url(publicPath).AbsoluteUri()));
        // Save and load are both reported within the first run, for the same file.
        EXPECT_TRUE(game->Reported("local save avatar filePath = " + cacheFile.string()));
        EXPECT_TRUE(game->Reported("local load avatar filePath = " + cacheFile.string()));

        // The disk cache holds the picture as JPEG.
        std::ifstream in(cacheFile, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                              std::istreambuf_iterator<char>());
        // The server sent a PNG, so a JPEG on disk shows that the picture was encoded again and
        // not stored as received.
        EXPECT_TRUE(Havlora::ImageCodec::IsJPEG(bytes));
        EXPECT_TRUE(loader.IsInPersistentCache(CacheName(publicPath)));
        EXPECT_TRUE(loader.IsInMemoryCache(Url(publicPath)));

        // From memory: the same texture, in the routine's first frame, no request.
        auto again = std::make_shared<Picture>(nullptr, Url(publicPath));
        // This overload fills the Picture it is given and takes no callback, so the result is read
        // from the object itself.
        loader.LoadPicture(again, false);
        game->engine.Tick(0.1f);
        // Compares pointers: the memory cache shares one texture and does not decode a second one.
        EXPECT_EQ(again->PicTexture, got->PicTexture);
        EXPECT_EQ(server.Requests().size(), 1u);
    }
    // A new run: the memory cache is empty, the disk cache serves without a download.
    auto game = MakeGame();
    auto& loader = AddLoader(*game);
    EXPECT_FALSE(loader.IsInMemoryCache(Url(publicPath)));
    std::shared_ptr<Picture> got;
    loader.LoadPicture(
        Url(publicPath), PictureType::Avatar, [&](const auto& p) { got = p; }, false);
    // One tick is enough, since reading from disk does not wait for a download thread.
    game->engine.Tick(0.1f);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->PicTexture->Width(), 10);
    EXPECT_TRUE(game->Reported("Loading from local: " + cacheFile.string()));
    // The server outlives both runs, so a total of one means that the second run requested
    // nothing.
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_TRUE(loader.IsInMemoryCache(Url(publicPath)));
}

TEST_F(GenericGalleryWrapperTest, RequestsRunOneAtATimeInOrderAndDuplicatesAreServedFromMemory) {
    auto game = MakeGame();
    auto& loader = AddLoader(*game);
    std::vector<std::string> order;
    // The name is captured by value because the callback runs long after note() has returned.
    auto note = [&](const std::string& name) {
        return [&order, name](const auto&) { order.push_back(name); };
    };
    loader.LoadPicture(Url(privatePath), PictureType::Avatar, note("private"), true);
    loader.LoadPicture(Uri("avatars/yellow"), PictureType::Avatar, note("resource"), true);
    loader.LoadPicture(Url(publicPath), PictureType::Avatar, note("public"), true);
    loader.LoadPicture(Url(privatePath), PictureType::Avatar, note("private again"), true);
    // With the last argument true nothing starts; the four entries wait for StartDownload().
    EXPECT_FALSE(loader.IsDownloading());
    EXPECT_EQ(loader.QueueSize(), 4u);

    loader.StartDownload();
    ASSERT_TRUE(game->TickUntil([&] { return !loader.IsDownloading(); }));
    EXPECT_EQ(order, (std::vector<std::string>{"private", "resource", "public", "private again"}));
    // Four entries make two requests: the built-in picture never goes to the server, and the
    // repeated private URL finds the texture that the first one left in memory. The repeat still
    // gets its own callback.
    EXPECT_EQ(server.Requests(), (std::vector<std::string>{privatePath, publicPath}));
    EXPECT_TRUE(loader.IsInPersistentCache(CacheName(privatePath)));
}

TEST_F(GenericGalleryWrapperTest, FailedDownloadsDeliverNothingAndTheQueueGoesOn) {
    // Answered with status 200 but undecodable, whereas missing.jpg is not served and gives a 404.
    // The two fail at different stages, the second only after its bytes have arrived.
    server.Serve("/profile_pictures/9/garbage.jpg",
                 {200, {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'g'}});
    auto game = MakeGame();
    auto& loader = AddLoader(*game);

    // The pictures start with a texture, so the test can tell one left alone from one set to null.
    const auto previous = std::make_shared<engine::Texture2D>(3, 3);
    std::vector<std::shared_ptr<Picture>> pictures;
    int callbacks = 0;
    for (const std::string path : {"/profile_pictures/9/missing.jpg", "/profile_pictures/9/garbage.jpg"}) {
        pictures.push_back(std::make_shared<Picture>(previous, Url(path)));
        loader.LoadPicture(pictures.back(), true);
    }
    // Absolute, but no backend picture: a local photo and a look-alike host.
    loader.LoadPicture(
        Uri("file:///tmp/Tovix_1.png"), PictureType::Avatar, [&](const auto&) { ++callbacks; }, true);
    loader.LoadPicture(
        Uri("http://127.0.0.1.evil.test/profile_pictures/1/a.jpg"), PictureType::Avatar,
        [&](const auto&) { ++callbacks; }, true);
    // This last entry can succeed, which shows that the four failures before it did not stop the
    // queue.
    std::shared_ptr<Picture> last;
    loader.LoadPicture(
        Uri("avatars/yellow"), PictureType::Avatar, [&](const auto& p) { last = p; }, false);

    ASSERT_TRUE(game->TickUntil([&] { return !loader.IsDownloading(); }));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(callbacks, 0);
    for (const auto& picture : pictures) {
        EXPECT_EQ(picture->PicTexture, previous);
    }
    // Only the two backend URLs reach the server; the file URI and the look-alike host are refused
    // before any request.
    EXPECT_EQ(server.Requests().size(), 2u);
    EXPECT_TRUE(game->Reported("Download for " + Url("/profile_pictures/9/missing.jpg").AbsoluteUri() +
                               "failed because HTTP/1.1 404"));
    EXPECT_TRUE(game->Reported("Download for " + Url("/profile_pictures/9/garbage.jpg").AbsoluteUri() +
                               "failed because not a PNG or JPEG"));
    // Neither failure may leave a file behind, or the next run would take it for a cached picture.
    EXPECT_FALSE(fs::exists(data.Path() / "AvatarCache" / CacheName("/profile_pictures/9/missing.jpg")));
    EXPECT_FALSE(fs::exists(data.Path() / "AvatarCache" / CacheName("/profile_pictures/9/garbage.jpg")));
    EXPECT_FALSE(loader.IsInMemoryCache(Url("/profile_pictures/9/garbage.jpg")));
}

TEST_F(GenericGalleryWrapperTest, ResourcesAreLoadedEveryTimeAndAMissingOneDeliversNone) {
    const test_support::TempFolder assets;
    fs::create_directories(assets.Path() / "Avatars");
    const auto png = TestSupport::SolidPng(4, 3);
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // loader reads it.
    std::ofstream(assets.Path() / "Avatars" / "a.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    std::ofstream(assets.Path() / "Avatars" / "broken.png") << "not a picture";
    // Lies next to the resource root, exactly where ../secret would lead if paths could climb out
    // of it.
    std::ofstream(assets.Path() / "secret.png") << "outside";
    auto game = MakeGame();
    // Makes Avatars the resource root, so the plain name "a" means Avatars/a.png.
    game->engine.SetAssets(engine::Resources(assets.Path() / "Avatars"));
    auto& loader = AddLoader(*game);

    // No built-in picture has this name. The starting texture makes it visible that the load
    // clears it.
    auto picture = std::make_shared<Picture>(std::make_shared<engine::Texture2D>(2, 2), Uri("none"));
    std::vector<Picture::Texture> raised;
    picture->PictureUpdated.Add([&](const Picture::Texture& t) { raised.push_back(t); });
    loader.LoadPicture(picture, true);
    std::vector<Picture::Texture> delivered;
    // "a" is asked for twice to test for caching, broken exists but cannot be decoded, and the
    // last three lead out of the resource root: by a parent step, by an absolute path, and by
    // climbing further than x went down.
    for (const std::string path : {"a", "a", "broken", "../secret", "/etc/passwd", "x/../../secret"}) {
        loader.LoadPicture(
            Uri(path), PictureType::Avatar, [&](const auto& p) { delivered.push_back(p->PicTexture); }, true);
    }
    loader.StartDownload();
    ASSERT_TRUE(game->TickUntil([&] { return !loader.IsDownloading(); }));

    // A missing built-in picture sets the texture to null and raises the event once. This differs
    // from a failed download, which leaves the old texture in place.
    EXPECT_EQ(raised, (std::vector<Picture::Texture>{nullptr}));
    EXPECT_EQ(picture->PicTexture, nullptr);
    // All six callbacks run, the failed ones with a null texture, so a receiver of built-in
    // pictures has to check for null.
    ASSERT_EQ(delivered.size(), 6u);
    ASSERT_NE(delivered[0], nullptr);
    EXPECT_EQ(delivered[0]->Width(), 4);
    EXPECT_EQ(delivered[0]->Height(), 3);
    EXPECT_NE(delivered[1], delivered[0]); // read again, not cached
    EXPECT_FALSE(loader.IsInMemoryCache(Uri("a")));
    for (std::size_t i = 2; i < delivered.size(); ++i) {
        EXPECT_EQ(delivered[i], nullptr) << i;
    }
    EXPECT_TRUE(game->Reported("Could not decode the built-in picture broken.png: "));
    for (const std::string path : {"../secret", "/etc/passwd", "x/../../secret"}) {
        EXPECT_TRUE(game->Reported("Not a built-in picture path: " + path)) << path;
    }
}

TEST_F(GenericGalleryWrapperTest, EveryFavouriteColourHasItsBuiltInAvatar) {
    auto game = MakeGame();
    auto& loader = AddLoader(*game);
    // The names come from the shipped configuration, so adding a colour without adding its 128 x
    // 128 avatar fails here.
    const auto colors = nlohmann::json::parse(*game->engine.Assets().LoadText("config/FavoriteColors.json"));
    std::map<std::string, Picture::Texture> avatars;
    for (const std::string name : colors.at("colorNames")) {
        loader.LoadPicture(
            Uri("avatars/" + name), PictureType::Avatar,
            [&avatars, name](const auto& p) { avatars[name] = p->PicTexture; }, true);
    }
    loader.StartDownload();
    ASSERT_TRUE(game->TickUntil([&] { return !loader.IsDownloading(); }));
    // Also catches a name listed twice, since the map would hold it only once.
    ASSERT_EQ(avatars.size(), colors.at("colorNames").size());
    for (const auto& [name, texture] : avatars) {
        ASSERT_NE(texture, nullptr) << name;
        EXPECT_EQ(texture->Width(), 128) << name;
        EXPECT_EQ(texture->Height(), 128) << name;
    }
}

TEST_F(GenericGalleryWrapperTest, NoneUrisChangeNothing) {
    auto game = MakeGame();
    auto& loader = AddLoader(*game);
    // Covers all three ways to ask for nothing: no URI, a Picture without a URI, and no Picture.
    // None of them may queue an entry or start a run, even though the last argument asks for a
    // start.
    loader.LoadPicture(
        std::nullopt, PictureType::Avatar, [](const auto&) { FAIL(); }, false);
    loader.LoadPicture(std::make_shared<Picture>(nullptr, std::nullopt), false);
    loader.LoadPicture(nullptr, false);
    EXPECT_EQ(loader.QueueSize(), 0u);
    EXPECT_FALSE(loader.IsDownloading());
    // Starting with an empty queue must not leave the loader marked as downloading, or a caller
    // waiting for the end would wait forever.
    loader.StartDownload();
    EXPECT_FALSE(loader.IsDownloading());
}

TEST_F(GenericGalleryWrapperTest, StopDuringADownloadEmptiesTheQueueAndALaterStartRunsAgain) {
    auto game = MakeGame();
    auto& loader = AddLoader(*game);
    int delivered = 0;
    loader.LoadPicture(
        Url(publicPath), PictureType::Avatar, [&](const auto&) { ++delivered; }, true);
    loader.LoadPicture(
        Url(privatePath), PictureType::Avatar, [&](const auto&) { ++delivered; }, false);
    // Gives the run a frame with the public picture in progress, so that the stop meets one entry
    // under way and one still waiting.
    game->engine.Tick(0.1f);
    loader.StopPicturesLoading();
    EXPECT_EQ(loader.QueueSize(), 0u);
    EXPECT_FALSE(loader.IsDownloading());
    // Leaves time for the abandoned download to finish on its thread; its late result must reach
    // no callback.
    game->engine.Run(20, 0.1f);
    EXPECT_EQ(delivered, 0);

    // Requests the private picture again with a new callback: the old entry for the same URL must
    // not come back with it.
    std::shared_ptr<Picture> got;
    loader.LoadPicture(
        Url(privatePath), PictureType::Avatar, [&](const auto& p) { got = p; }, false);
    EXPECT_TRUE(loader.IsDownloading());
    ASSERT_TRUE(game->TickUntil([&] { return got != nullptr; }));
    EXPECT_EQ(delivered, 0);
    EXPECT_EQ(got->PicTexture->Width(), 6);
}

TEST_F(GenericGalleryWrapperTest, ClearPersistentCacheRemovesTheFolderAndToleratesItsAbsence) {
    auto game = MakeGame();
    auto& loader = AddLoader(*game);
    EXPECT_EQ(loader.GetPersistentCacheFolder(), (data.Path() / "AvatarCache").string());
    // Nothing has been cached yet, so the folder does not exist and clearing has to cope with
    // that.
    loader.ClearPersistentCache();
    EXPECT_FALSE(fs::exists(data.Path() / "AvatarCache"));

    std::shared_ptr<Picture> got;
    loader.LoadPicture(
        Url(publicPath), PictureType::Avatar, [&](const auto& p) { got = p; }, false);
    ASSERT_TRUE(game->TickUntil([&] { return got != nullptr; }));
    loader.ClearPersistentCache();
    EXPECT_FALSE(fs::exists(data.Path() / "AvatarCache"));
    // Only the AvatarCache subfolder goes; the data folder around it also holds the gallery
    // photos.
    EXPECT_TRUE(fs::exists(data.Path()));
}

TEST_F(GenericGalleryWrapperTest, GalleryPicturesAtFullSizeThumbnailsAtAFifth) {
    auto game = MakeGame();
    auto& loader = AddLoader(*game);
    const fs::path photo = data.Path() / "Tovix_1.png";
    {
        // A fifth of 1000 x 750 is the 200 x 150 expected of the thumbnail.
        const auto png = TestSupport::SolidPng(1000, 750);
        std::ofstream(photo, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        // A fifth of 4 is 0 in whole pixels, so no thumbnail can be made and the callback does not
        // run.
        const auto tiny = TestSupport::SolidPng(4, 4);
        std::ofstream(data.Path() / "tiny.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(tiny.data()), static_cast<std::streamsize>(tiny.size()));
        std::ofstream(data.Path() / "broken.png") << "broken";
    }
    std::vector<std::string> order;
    std::shared_ptr<Picture> full;
    std::shared_ptr<Picture> thumb;
    const Uri photoUri = Uri::FromFilePath(photo.string());
    loader.LoadPicture(
        Uri::FromFilePath((data.Path() / "missing.png").string()), PictureType::Gallery,
        [&](const auto&) { order.push_back("missing"); }, true);
    loader.LoadPicture(
        Uri::FromFilePath((data.Path() / "broken.png").string()), PictureType::Thumbnail,
        [&](const auto&) { order.push_back("broken"); }, true);
    loader.LoadPicture(
        Uri::FromFilePath((data.Path() / "tiny.png").string()), PictureType::Thumbnail,
        [&](const auto&) { order.push_back("tiny"); }, true);
    loader.LoadPicture(
        photoUri, PictureType::Gallery,
        [&](const auto& p) {
            full = p;
            order.push_back("full");
        },
        true);
    loader.LoadPicture(
        photoUri, PictureType::Thumbnail,
        [&](const auto& p) {
            thumb = p;
            order.push_back("thumb");
        },
        true);
    loader.StartDownload();
    // Each local entry takes a frame of its own.
    game->engine.Tick(0.1f);
    EXPECT_TRUE(order.empty());
    // Local files need no download thread, so ten frames are enough for five entries, and passing
    // the limit switches off the long wait by the clock.
    ASSERT_TRUE(game->TickUntil([&] { return !loader.IsDownloading(); }, 10));
    // The three entries queued first fail without a success callback and do not hold up the two
    // behind them.
    EXPECT_EQ(order, (std::vector<std::string>{"full", "thumb"}));
    EXPECT_EQ(full->PicTexture->Width(), 1000);
    EXPECT_EQ(full->PicTexture->Height(), 750);
    EXPECT_EQ(thumb->PicTexture->Width(), 200);
    EXPECT_EQ(thumb->PicTexture->Height(), 150);
    // The size alone would not show that the pixels were scaled along; the middle must still have
    // the green of the source.
    EXPECT_EQ(thumb->PicTexture->GetPixel32(100, 75), (engine::Color32{0, 255, 0, 255}));
    // Gallery pictures stay out of the memory cache, unlike downloaded avatars.
    EXPECT_FALSE(loader.IsInMemoryCache(photoUri));
}

TEST_F(GenericGalleryWrapperTest, StorageRelativeUrisResolveInsideTheDataFolder) {
    auto game = MakeGame();
    auto& loader = AddLoader(*game);
    const Uri inside = Uri::FromFilePath((data.Path() / "AvatarCache" / "1-a").string());
    const Uri relative = loader.GetPathRelativeToStorage(inside);
    EXPECT_FALSE(relative.IsAbsoluteUri());
    EXPECT_EQ(relative.OriginalString(), "AvatarCache/1-a");
    EXPECT_EQ(loader.GetAbsolutePathFromStorage(relative), inside);
    // A bare number is an ordinary relative file name here.
    EXPECT_EQ(loader.GetAbsolutePathFromStorage(Uri("3")), Uri::FromFilePath((data.Path() / "3").string()));
    // Dot segments are allowed as long as the resolved path stays inside: a/../b is simply b.
    EXPECT_EQ(loader.GetAbsolutePathFromStorage(Uri("a/../b")),
              Uri::FromFilePath((data.Path() / "b").string()));
    // What lies outside stays absolute.
    const Uri outside = Uri::FromFilePath((data.Path().parent_path() / "x").string());
    EXPECT_EQ(loader.GetPathRelativeToStorage(outside).OriginalString(), outside.OriginalString());

    // A neighbour whose name begins with the data folder's own name. Comparing paths as plain text
    // prefixes would count it as inside, so the check has to respect the folder boundary.
    const std::string sibling = "../" + data.Path().filename().string() + "-other/x";
    // The entries climb with plain or percent-encoded dots, start at the root, name a host or a
    // scheme, or contain an encoded NUL, a space or backslashes. All have to throw; none may be
    // cut down to a path inside. sibling is passed as a C string because the list needs one
    // element type.
    for (const std::string escape : {"../x", "../../../../../../etc/passwd", "a/../../x", sibling.c_str(),
                                     "%2e%2e/x", "a/%2E%2E/%2e%2e/x", "x%00y", "/etc/passwd", "//host/x",
                                     "file:///etc/passwd", "https://host/x", "a b", "a\\..\\..\\x"}) {
        EXPECT_THROW((void)loader.GetAbsolutePathFromStorage(Uri(escape)), std::invalid_argument) << escape;
    }
}

TEST_F(GenericGalleryWrapperTest, ADeactivatedLoaderGoesOnWithItsQueueWhenActiveAgain) {
    auto game = MakeGame();
    auto& loader = AddLoader(*game);
    std::vector<std::string> order;
    auto note = [&](const std::string& name) {
        return [&order, name](const auto&) { order.push_back(name); };
    };
    loader.LoadPicture(Url(publicPath), PictureType::Avatar, note("public"), true);
    loader.LoadPicture(Url(privatePath), PictureType::Avatar, note("private"), false);
    ASSERT_TRUE(loader.IsDownloading());

    // Mid-download: the routine stops with the object, the entry in flight goes back.
    loader.Object().SetActive(false);
    EXPECT_FALSE(loader.IsDownloading());
    // Both entries count: the public picture that was under way and the private one that had not
    // started.
    EXPECT_EQ(loader.QueueSize(), 2u);
    game->engine.Run(20, 0.1f);
    // The last argument asks for a start, but an inactive loader only queues the entry.
    loader.LoadPicture(Uri("avatars/yellow"), PictureType::Avatar, note("resource"), false);
    EXPECT_FALSE(loader.IsDownloading());
    EXPECT_TRUE(order.empty());

    loader.Object().SetActive(true);
    // Activation resumes the queue by itself, with no call to StartDownload().
    EXPECT_TRUE(loader.IsDownloading());
    ASSERT_TRUE(game->TickUntil([&] { return !loader.IsDownloading(); }));
    // The interrupted entry went back to the front; at the end of the queue it would now come
    // after "private".
    EXPECT_EQ(order, (std::vector<std::string>{"public", "private", "resource"}));
}

TEST_F(GenericGalleryWrapperTest, ACallbackThatDeactivatesTheLoaderEndsTheRunThere) {
    auto game = MakeGame();
    auto& loader = AddLoader(*game);
    std::vector<std::string> order;
    // Whether these built-in pictures exist does not matter, since a missing one runs its callback
    // too.
    for (const std::string name : {"a", "b", "c"}) {
        loader.LoadPicture(
            Uri("avatars/" + name), PictureType::Avatar,
            [&, name](const auto&) {
                order.push_back(name);
                if (name == "a") {
                    loader.Object().SetActive(false);
                }
            },
            true);
    }
    loader.StartDownload();
    // No tick has happened yet: built-in pictures are delivered within StartDownload() itself, so
    // a callback can run before that call returns.
    EXPECT_EQ(order, (std::vector<std::string>{"a"}));
    // "a" was already delivered and does not go back, unlike an entry interrupted during its
    // download. Putting it back would deliver it twice after the reactivation.
    EXPECT_EQ(loader.QueueSize(), 2u);
    loader.Object().SetActive(true);
    ASSERT_TRUE(game->TickUntil([&] { return !loader.IsDownloading(); }));
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(GenericGalleryWrapperTest, ANulInTheAuthorityFetchesNothingAndPoisonsNoCache) {
    // libcurl would get the text up to the NUL: this server's root.
    TestSupport::LocalHttpServer evil;
    evil.Serve("/", {200, TestSupport::SolidPng(3, 3, {1, 0, 0, 1})});
    // Read in full, the other server's origin is only user information before the @, and the host
    // is the fixture's server. Read as a C string, the text ends at the NUL and names the other
    // server. The s suffix keeps the NUL and the text behind it.
    const std::string hostile = evil.Origin() + "\0@127.0.0.1:"s + std::to_string(server.Port()) + publicPath;
    auto game = MakeGame();
    auto& loader = AddLoader(*game);
    int hostileDeliveries = 0;
    loader.LoadPicture(
        Uri(hostile), PictureType::Avatar, [&](const auto&) { ++hostileDeliveries; }, true);
    std::shared_ptr<Picture> genuine;
    loader.LoadPicture(
        Url(publicPath), PictureType::Avatar, [&](const auto& p) { genuine = p; }, false);
    ASSERT_TRUE(game->TickUntil([&] { return genuine != nullptr; }));
    EXPECT_EQ(hostileDeliveries, 0);
    EXPECT_TRUE(evil.Requests().empty());
    // Ten pixels wide means the real picture; the other server's is three wide and would show up
    // here if it had been cached under this URL.
    EXPECT_EQ(genuine->PicTexture->Width(), 10);
    // The report spells the NUL as \x00, so the rest of the URI stays readable in the message.
    EXPECT_TRUE(game->Reported("Not a valid picture URI: " + evil.Origin() + "\\x00@127.0.0.1:"));
}

TEST_F(GenericGalleryWrapperTest, EveryUrlKeepsItsOwnCacheFileHoweverLongItsIds) {
    // Joined with hyphens, this path and the next would both give a-b-c and share a file.
    const std::string first = "/profile_pictures/a-b/c.jpg";
    const std::string second = "/profile_pictures/a/b-c.jpg";
    // As a file name this ID alone would pass the usual limit of 255 characters.
    const std::string longest = "/profile_pictures/7/" + std::string(300, 'x') + ".jpg";
    server.Serve(first, {200, TestSupport::SolidPng(10, 8)});
    server.Serve(second, {200, TestSupport::SolidPng(6, 4)});
    server.Serve(longest, {200, TestSupport::SolidPng(5, 5)});
    // Each width occurs once, so a picture served from another URL's file would be noticed.
    const std::map<std::string, int> expected = {{first, 10}, {second, 6}, {longest, 5}};
    // The second run finds all three on disk.
    for (int run = 0; run < 2; ++run) {
        auto game = MakeGame();
        auto& loader = AddLoader(*game);
        std::map<std::string, int> widths;
        for (const auto& [path, width] : expected) {
            loader.LoadPicture(
                Url(path), PictureType::Avatar,
                [&widths, path = path](const auto& p) { widths[path] = p->PicTexture->Width(); }, true);
        }
        loader.StartDownload();
        ASSERT_TRUE(game->TickUntil([&] { return !loader.IsDownloading(); }));
        EXPECT_EQ(widths, expected) << "run " << run;
        // The first run makes three requests and the second adds none, so the total is the same
        // after both.
        EXPECT_EQ(server.Requests().size(), 3u) << "run " << run;
    }
}

TEST_F(GenericGalleryWrapperTest, DecodedPicturesAreBoundedByTheSetting) {
    auto game = MakeGame();
    // The public picture has 10 x 8 = 80 pixels and is refused; the private one has 6 x 4 = 24 and
    // fits.
    game->engine.Settings().SetInt(Havlora::DecodeLimits::maxPixelsKey, 60);
    auto& loader = AddLoader(*game);
    int delivered = 0;
    loader.LoadPicture(
        Url(publicPath), PictureType::Avatar, [&](const auto&) { ++delivered; }, true);
    std::shared_ptr<Picture> small;
    loader.LoadPicture(
        Url(privatePath), PictureType::Avatar, [&](const auto& p) { small = p; }, false);
    ASSERT_TRUE(game->TickUntil([&] { return !loader.IsDownloading(); }));
    EXPECT_EQ(delivered, 0);
    EXPECT_TRUE(game->Reported("Download for " + Url(publicPath).AbsoluteUri() +
                               "failed because image size 10 x 8 is out of bounds"));
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->PicTexture->Width(), 6);
}

TEST_F(GenericGalleryWrapperTest, AvatarsAreBoundedAtAvatarSizeAndGalleryPhotosAtTheirOwn) {
    constexpr const char* widePath = "/profile_pictures/7/wide.png";
    constexpr const char* squarePath = "/profile_pictures/7/square.png";
    // The avatar bound is 1024 x 1024 = 1048576 pixels. One more column gives 1025 x 1024 =
    // 1049600, just over it, while the square picture below meets the bound exactly and is
    // accepted.
    const auto wide = TestSupport::SolidPng(1025, 1024);
    server.Serve(widePath, {200, wide});
    server.Serve(squarePath, {200, TestSupport::SolidPng(1024, 1024)});
    const fs::path photo = data.Path() / "Tovix_wide.png";
    std::ofstream(photo, std::ios::binary)
        .write(reinterpret_cast<const char*>(wide.data()), static_cast<std::streamsize>(wide.size()));
    // As an earlier run with a larger bound may have left it in the avatar cache.
    const fs::path cached = data.Path() / "AvatarCache" / CacheName("/profile_pictures/7/cached.png");
    fs::create_directories(cached.parent_path());
    std::ofstream(cached, std::ios::binary)
        .write(reinterpret_cast<const char*>(wide.data()), static_cast<std::streamsize>(wide.size()));

    auto game = MakeGame();
    auto& loader = AddLoader(*game);
    std::map<std::string, std::shared_ptr<Picture>> got;
    auto keep = [&](const std::string& name) { return [&got, name](const auto& p) { got[name] = p; }; };
    loader.LoadPicture(Url(widePath), PictureType::Avatar, keep("wide"), true);
    loader.LoadPicture(Url("/profile_pictures/7/cached.png"), PictureType::Avatar, keep("cached"), true);
    loader.LoadPicture(Url(squarePath), PictureType::Avatar, keep("square"), true);
    // The same bytes that are refused as an avatar: the bound depends on the picture type, not on
    // the file.
    loader.LoadPicture(Uri::FromFilePath(photo.string()), PictureType::Gallery, keep("photo"), false);
    ASSERT_TRUE(game->TickUntil([&] { return !loader.IsDownloading(); }));

    EXPECT_TRUE(game->Reported("Download for " + Url(widePath).AbsoluteUri() +
                               "failed because image size 1025 x 1024 is out of bounds (at most 1048576 "
                               "pixels)"));
    EXPECT_FALSE(got.contains("wide"));
    // The bound also holds for files already in the disk cache, not just for new downloads.
    EXPECT_TRUE(game->Reported("Could not decode " + cached.string() + ": image size 1025 x 1024"));
    EXPECT_FALSE(got.contains("cached"));
    ASSERT_TRUE(got.contains("square") && got["square"]->PicTexture);
    EXPECT_EQ(got["square"]->PicTexture->Width(), 1024);
    ASSERT_TRUE(got.contains("photo") && got["photo"]->PicTexture);
    EXPECT_EQ(got["photo"]->PicTexture->Width(), 1025);
}

TEST_F(GenericGalleryWrapperTest, OnlyFileUrisAreReadFromDisk) {
    const fs::path photo = data.Path() / "Tovix_1.png";
    const auto png = TestSupport::SolidPng(10, 10);
    std::ofstream(photo, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // The escaped path of a file that does exist, so the URIs below differ from a valid one only
    // in scheme or host and cannot fail for lack of a file.
    const std::string path = Uri::FromFilePath(photo.string()).AbsolutePath();
    auto game = MakeGame();
    auto& loader = AddLoader(*game);
    int wrong = 0;
    for (const std::string& text : {"http://localhost" + path, Url(path).OriginalString(),
                                    "file://otherhost" + path, "ftp://localhost" + path, "data:" + path}) {
        loader.LoadPicture(
            Uri(text), PictureType::Gallery, [&](const auto&) { ++wrong; }, true);
    }
    std::shared_ptr<Picture> local;
    // An empty host and localhost both mean this machine; any other host in a file URI is refused.
    loader.LoadPicture(
        Uri("file://localhost" + path), PictureType::Gallery, [&](const auto& p) { local = p; }, false);
    ASSERT_TRUE(game->TickUntil([&] { return !loader.IsDownloading(); }));
    EXPECT_EQ(wrong, 0);
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->PicTexture->Width(), 10);
    EXPECT_TRUE(game->Reported("Not a local file URI: http://localhost" + path));
    // A gallery entry with an http URI is not downloaded either, even when it points at the
    // configured server.
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(GenericGalleryWrapperTest, APictureThatCannotBeLoadedIsToldToItsFailureCallbackInQueueOrder) {
    const fs::path photo = data.Path() / "Tovix_1.png";
    {
        const auto png = TestSupport::SolidPng(10, 10);
        std::ofstream(photo, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        std::ofstream(data.Path() / "broken.png") << "broken";
    }
    auto game = MakeGame();
    auto& loader = AddLoader(*game);
    std::vector<std::string> order;
    std::vector<std::shared_ptr<Picture>> failed;
    // The two failures come first, one for a missing file and one for undecodable content, so the
    // last entry also shows that the queue continues.
    for (const char* name : {"missing.png", "broken.png", "Tovix_1.png"}) {
        loader.LoadPicture(
            Uri::FromFilePath((data.Path() / name).string()), PictureType::Thumbnail,
            [&order, name](const auto&) { order.push_back(std::string("loaded ") + name); },
            [&order, &failed, name](const auto& p) {
                order.push_back(std::string("failed ") + name);
                failed.push_back(p);
            },
            true);
    }
    loader.StartDownload();
    ASSERT_TRUE(game->TickUntil([&] { return !loader.IsDownloading(); }, 10));
    // Each entry runs exactly one of its two callbacks, and failures keep their place in the
    // queue's order.
    EXPECT_EQ(order,
              (std::vector<std::string>{"failed missing.png", "failed broken.png", "loaded Tovix_1.png"}));
    ASSERT_EQ(failed.size(), 2u);
    // The failed Picture has no texture but still carries its URI and type, from which the
    // receiver can tell which request it was.
    EXPECT_EQ(failed[0]->PicTexture, nullptr);
    EXPECT_EQ(failed[0]->PicUri, Uri::FromFilePath((data.Path() / "missing.png").string()));
    EXPECT_EQ(failed[0]->PicType, PictureType::Thumbnail);
}

TEST_F(GenericGalleryWrapperTest, TheLoaderIsKeptAcrossSceneLoads) {
    auto game = MakeGame();
    auto& loader = AddLoader(*game);
    // Adding the component is enough to move its object to the persistent scene; no tick or
    // request is needed first.
    EXPECT_EQ(loader.Object().OwningScene(), &game->engine.Scenes().Persistent());
}

} // namespace
