/*
 * Checks how Uri splits, compares and resolves addresses, and how Picture combines such an address
 * with a texture. The Picture tests pass in a loader that records requests and never delivers, so
 * a texture changes only when a test changes it. That makes it visible which calls ask for a load,
 * which raise PictureUpdated and which do neither.
 */
#include "bridge/pictures/Picture.h"

#include <gtest/gtest.h>

#include <unordered_set>
#include <vector>

namespace {

// Records what it was asked to load.
class RecordingLoader : public IPictureLoader {
public:
    void LoadPicture(const std::optional<Uri>&, PictureType, PictureCallback, bool) override {}
    // Keeps the shared pointer, so a test can compare the requested picture with the one it holds.
    void LoadPicture(const std::shared_ptr<Picture>& picture, bool enqueue) override {
        loaded.push_back({picture, enqueue});
    }
    Uri GetPathRelativeToStorage(const Uri& uri) const override { return uri; }
    Uri GetAbsolutePathFromStorage(const Uri& uri) const override { return uri; }

    std::vector<std::pair<std::shared_ptr<Picture>, bool>> loaded;
};

TEST(UriTest, PartsOfAbsoluteAndRelativeUris) {
    // Scheme and host are lowercased, and "/a/b/../c.jpg" collapses to "/a/c.jpg". Query and
    // fragment stay in AbsoluteUri but not in AbsolutePath.
    const Uri web("HTTPS://Pictures.Example.COM:8443/a/b/../c.jpg?x=1#top");
    ASSERT_TRUE(web.IsAbsoluteUri());
    EXPECT_EQ(web.Scheme(), "https");
    EXPECT_EQ(web.Host(), "pictures.example.com");
    EXPECT_EQ(web.Port(), 8443);
    EXPECT_EQ(web.AbsolutePath(), "/a/c.jpg");
    EXPECT_EQ(web.AbsoluteUri(), "https://pictures.example.com:8443/a/c.jpg?x=1#top");
    EXPECT_EQ(web.Segments(), (std::vector<std::string>{"/", "a/", "c.jpg"}));

    const Uri file = Uri::FromFilePath("/tmp/my pics/Tovix_1.png");
    // The space is escaped in the address and comes back unescaped in LocalPath.
    EXPECT_EQ(file.AbsoluteUri(), "file:///tmp/my%20pics/Tovix_1.png");
    EXPECT_EQ(file.LocalPath(), "/tmp/my pics/Tovix_1.png");

    const Uri resource("Avatars/avatar_03");
    EXPECT_FALSE(resource.IsAbsoluteUri());
    EXPECT_THROW((void)resource.AbsolutePath(), std::logic_error);
}

TEST(UriTest, EqualityIgnoresCaseOfSchemeAndHostButNotPath) {
    EXPECT_EQ(Uri("HTTP://Host/a"), Uri("http://host/a"));
    EXPECT_NE(Uri("http://host/A"), Uri("http://host/a"));
    EXPECT_NE(Uri("a/b"), Uri("A/b"));
    // Equal addresses must hash alike, or a hash container would miss one spelling of the other.
    EXPECT_EQ(Uri("HTTP://Host/a").Hash(), Uri("http://host/a").Hash());
}

TEST(UriTest, ResolveAndMakeRelativeAreInverseInsideTheFolder) {
    const Uri base("file:///data/app");
    // The base's own last segment is replaced by the reference's first one.
    EXPECT_EQ(base.Resolve("3").AbsoluteUri(), "file:///data/3");
    EXPECT_EQ(base.Resolve("app/AvatarCache/x").AbsoluteUri(), "file:///data/app/AvatarCache/x");
    // Resolving starts in "/data/": the first ".." reaches the root and the second has nothing
    // left to remove, which gives "/etc".
    EXPECT_EQ(base.Resolve("../../etc").AbsoluteUri(), "file:///etc");

    const Uri inside("file:///data/app/AvatarCache/42-a");
    const std::string relative = base.MakeRelative(inside);
    // The relative text repeats "app/" because resolving replaces the base's last segment, "app".
    EXPECT_EQ(relative, "app/AvatarCache/42-a");
    EXPECT_EQ(base.Resolve(relative), inside);
    // With another scheme and host there is nothing to be relative to, so the full address comes
    // back.
    EXPECT_EQ(base.MakeRelative(Uri("https://other/x")), "https://other/x");
}

TEST(PictureTest, LoadStartsLoadingAtOnceButNotForNone) {
    RecordingLoader loader;
    auto picture = Picture::Load(Uri("Avatars/a"), loader);
    ASSERT_EQ(loader.loaded.size(), 1u);
    EXPECT_EQ(loader.loaded[0].first, picture);
    EXPECT_FALSE(loader.loaded[0].second);
    EXPECT_EQ(picture->PicType, PictureType::Avatar);
    EXPECT_EQ(picture->PicTexture, nullptr);
}

TEST(PictureTest, UpdatesRaiseTheNewTextureAndUpdateUriKeepsTheOldOne) {
    RecordingLoader loader;
    auto old = std::make_shared<engine::Texture2D>(2, 2);
    auto picture = std::make_shared<Picture>(old, Uri("a"));
    std::vector<Picture::Texture> raised;
    picture->PictureUpdated.Add([&](const Picture::Texture& t) { raised.push_back(t); });

    // Changing the address requests a load but leaves the old texture in place and raises nothing.
    picture->UpdateUri(Uri("https://host/b"), loader);
    EXPECT_EQ(picture->PicTexture, old);
    EXPECT_EQ(picture->URIAsString(), "https://host/b");
    ASSERT_EQ(loader.loaded.size(), 1u);
    EXPECT_TRUE(raised.empty());

    auto next = std::make_shared<engine::Texture2D>(4, 4);
    picture->UpdatePicture(Uri("c"), next);
    // UpdateCache raises the event even for a null texture and leaves the address at "c". Neither
    // update asks the loader again, so its count stays at 1.
    picture->UpdateCache(nullptr);
    EXPECT_EQ(raised, (std::vector<Picture::Texture>{next, nullptr}));
    EXPECT_EQ(picture->URIAsString(), "c");
    EXPECT_EQ(loader.loaded.size(), 1u);
}

TEST(PictureTest, EqualityIsByUriOnly) {
    // The two differ in texture, type and the case of the scheme, yet count as equal.
    const Picture a(std::make_shared<engine::Texture2D>(2, 2), PictureType::Avatar, Uri("HTTP://h/x"));
    const Picture b(nullptr, PictureType::Thumbnail, Uri("http://h/x"));
    const Picture none1(nullptr, std::nullopt);
    const Picture none2(nullptr, PictureType::Gallery, std::nullopt);
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.Hash(), b.Hash());
    EXPECT_TRUE(none1 == none2);
    EXPECT_FALSE(a == none1);

    auto shared = std::make_shared<Picture>(nullptr, Uri("x"));
    // Two null pointers are the same picture, one null is not, and two separate objects are
    // compared by address.
    EXPECT_TRUE(SamePicture(nullptr, nullptr));
    EXPECT_FALSE(SamePicture(shared, nullptr));
    EXPECT_TRUE(SamePicture(shared, std::make_shared<Picture>(nullptr, Uri("x"))));
}

} // namespace
