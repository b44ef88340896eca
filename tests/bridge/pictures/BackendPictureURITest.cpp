#include "bridge/pictures/BackendPictureURI.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/settings/MemorySettingsStore.h"

namespace {

using Havlora::ArgumentNullError;
using Havlora::BackendPictureHosts;
using Havlora::BackendPictureURI;
using Havlora::CachedPicFileName;
using Havlora::UriFormatError;

const BackendPictureHosts hosts{"https://cdn.pictures.test", "https://api.backend.test"};

struct ShapeCase {
    std::string url;
    std::optional<std::string> fileName; // none: not a backend picture URL
};

class BackendPictureShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(BackendPictureShapes, GiveTheirCacheFileNameOrAreRefused) {
    const auto& c = GetParam();
    if (c.fileName.has_value()) {
        const BackendPictureURI uri(Uri(c.url), hosts);
        EXPECT_EQ(uri.CacheFileName(), *c.fileName);
        EXPECT_EQ(uri.AsCachedPicFileName().Serialize('-', '_'), *c.fileName);
    } else {
        EXPECT_THROW(BackendPictureURI(Uri(c.url), hosts), std::invalid_argument);
    }
}

INSTANTIATE_TEST_SUITE_P(
    BackendUrls, BackendPictureShapes,
    ::testing::Values(
        // The two shapes.
        ShapeCase{"https://cdn.pictures.test/profile_pictures/123/abcd.jpg", "123-abcd"},
        ShapeCase{"https://api.backend.test/v2/accounts/picture/42/a/b/c.jpg", "42-a_b_c"},
        ShapeCase{"https://CDN.Pictures.test/profile_pictures/123/abcd/", "123-abcd"},
        ShapeCase{"https://cdn.pictures.test:443/profile_pictures/7/x.png", "7-x.png"},
        // Wrong segment count or segment text.
        ShapeCase{"https://cdn.pictures.test/profile_pictures/123/ab/cd.jpg", std::nullopt},
        ShapeCase{"https://cdn.pictures.test/Profile_Pictures/123/abcd.jpg", std::nullopt},
        ShapeCase{"https://api.backend.test/v2/accounts/picture/42/a/b.jpg", std::nullopt},
        // Each shape only on its own host.
        ShapeCase{"https://api.backend.test/profile_pictures/123/abcd.jpg", std::nullopt},
        ShapeCase{"https://cdn.pictures.test/v2/accounts/picture/42/a/b/c.jpg", std::nullopt},
        // Hosts that merely contain the configured name, another scheme, another port.
        ShapeCase{"https://cdn.pictures.test.evil.example/profile_pictures/123/abcd.jpg", std::nullopt},
        ShapeCase{"https://evilcdn.pictures.test/profile_pictures/123/abcd.jpg", std::nullopt},
        ShapeCase{"https://cdn.pictures.test@evil.example/profile_pictures/123/abcd.jpg", std::nullopt},
        ShapeCase{"http://cdn.pictures.test/profile_pictures/123/abcd.jpg", std::nullopt},
        ShapeCase{"https://cdn.pictures.test:8443/profile_pictures/123/abcd.jpg", std::nullopt},
        // Names that could leave the cache folder or are no plain names.
        ShapeCase{"https://cdn.pictures.test/profile_pictures/%2e%2e/abcd.jpg", std::nullopt},
        ShapeCase{"https://cdn.pictures.test/profile_pictures/..%2F..%2Fetc/abcd.jpg", std::nullopt},
        ShapeCase{"https://cdn.pictures.test/profile_pictures/123/..jpg", std::nullopt},
        ShapeCase{"https://cdn.pictures.test/profile_pictures/123/.jpg", std::nullopt},
        ShapeCase{"https://cdn.pictures.test/profile_pictures//abcd.jpg", std::nullopt},
        ShapeCase{"https://api.backend.test/v2/accounts/picture/42/a/b%00/c.jpg", std::nullopt}));

TEST(BackendPictureURITest, RefusesNoneRelativeAndUnconfiguredHosts) {
    EXPECT_THROW(BackendPictureURI(std::nullopt, hosts), ArgumentNullError);
    EXPECT_THROW(BackendPictureURI(Uri("profile_pictures/123/abcd.jpg"), hosts), UriFormatError);
    EXPECT_THROW(BackendPictureURI(Uri("file:///data/Tovix_1.png"), hosts), std::invalid_argument);
    const BackendPictureHosts none{};
    EXPECT_FALSE(
        BackendPictureURI::IsPublicBucketURL(Uri("https://cdn.pictures.test/profile_pictures/1/a"), none));
}

TEST(BackendPictureURITest, PartsOfBothShapes) {
    const BackendPictureURI pub(Uri("https://cdn.pictures.test/profile_pictures/123/abcd.jpg"), hosts);
    EXPECT_TRUE(pub.IsFromPublicBucket());
    EXPECT_EQ(pub.profileIDIndex(), 2);
    EXPECT_EQ(pub.GetProfileID(), "123");
    const BackendPictureURI priv(Uri("https://api.backend.test/v2/accounts/picture/42/a/b/c.jpg"), hosts);
    EXPECT_FALSE(priv.IsFromPublicBucket());
    EXPECT_EQ(priv.profileIDIndex(), 4);
    EXPECT_EQ(priv.GetOpaqueIDs(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(BackendPictureURITest, HostsComeFromSettings) {
    engine::MemorySettingsStore settings;
    settings.SetString(BackendPictureHosts::publicHostKey, "https://cdn.pictures.test");
    settings.SetString(BackendPictureHosts::backendHostKey, "https://api.backend.test");
    const auto read = BackendPictureHosts::FromSettings(settings);
    EXPECT_EQ(read.publicOrigin, hosts.publicOrigin);
    EXPECT_EQ(read.backendOrigin, hosts.backendOrigin);
}

TEST(CachedPicFileNameTest, SerializesAndParses) {
    const CachedPicFileName name("123", {"a", "b"});
    EXPECT_EQ(name.Serialize('-', '_'), "123-a_b");
    EXPECT_EQ(CachedPicFileName::FromSerialized("123-a_b", '-', '_'), name);
    EXPECT_NE(CachedPicFileName::FromSerialized("123-a", '-', '_'), name);
    EXPECT_NE(CachedPicFileName("123", {"b", "a"}), name);
    EXPECT_THROW(CachedPicFileName::FromSerialized("1-2-a", '-', '_'), std::invalid_argument);
    EXPECT_THROW(CachedPicFileName::FromSerialized("123", '-', '_'), std::invalid_argument);
    EXPECT_THROW(CachedPicFileName("", {"a"}), ArgumentNullError);
    EXPECT_THROW(CachedPicFileName("1", {}), ArgumentNullError);
}

} // namespace
