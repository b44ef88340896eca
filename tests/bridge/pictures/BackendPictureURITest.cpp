/*
 * Checks which picture URLs are accepted, how they split into a profile ID and opaque IDs, and
 * what file name the disk cache gives them. There are two shapes, a public one under
 * /profile_pictures and a backend one under /v2/accounts/picture, each bound to its own configured
 * origin. The constructor throws where TryParse returns nothing, so the table sends each URL
 * through both. The serialized IDs are readable text that can be parsed back, whereas the cache
 * name is a fixed-length hex string that has to differ between different URLs.
 */
#include "bridge/pictures/BackendPictureURI.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/settings/MemorySettingsStore.h"

namespace {

using namespace std::string_literals;
using Havlora::ArgumentNullError;
using Havlora::BackendPictureHosts;
using Havlora::BackendPictureURI;
using Havlora::CachedPicFileName;
using Havlora::UriFormatError;

// The public origin comes first, the backend origin second; swapping them would refuse every
// accepted row of the table.
const BackendPictureHosts hosts{"https://cdn.pictures.test", "https://api.backend.test"};

struct ShapeCase {
    // A std::string rather than a C string, so that the rows with a NUL in the middle keep their
    // full text; their literals need the s suffix for the same reason.
    std::string url;
    std::optional<std::string> ids; // profile and opaque IDs, as serialized; none: refused
};

// A plain file name of its own: no separator, no dot, no case that a file system could fold.
bool IsSafeCacheName(const std::string& name) {
    // The length check is needed as well, because an empty name contains no wrong character and
    // would pass the search alone.
    return name.size() == 64 && name.find_first_not_of("0123456789abcdef") == std::string::npos;
}

class BackendPictureShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(BackendPictureShapes, GiveTheirIDsAndASafeCacheNameOrAreRefused) {
    const auto& c = GetParam();
    if (c.ids.has_value()) {
        const BackendPictureURI uri(Uri(c.url), hosts);
        // The first separator stands between the profile ID and the opaque IDs, the second between
        // the opaque IDs themselves: 42/a/b/c.jpg becomes 42-a_b_c.
        EXPECT_EQ(uri.AsCachedPicFileName().Serialize('-', '_'), *c.ids);
        EXPECT_TRUE(IsSafeCacheName(uri.CacheFileName())) << uri.CacheFileName();
        EXPECT_TRUE(BackendPictureURI::TryParse(Uri(c.url), hosts).has_value());
    } else {
        EXPECT_THROW(BackendPictureURI(Uri(c.url), hosts), std::invalid_argument);
        EXPECT_FALSE(BackendPictureURI::TryParse(Uri(c.url), hosts).has_value());
    }
}

// In the accepted rows a final .jpg or slash is dropped from the last ID while .png stays part of
// it. The host is compared without regard to case, and :443 counts as the default port of https.
// Path segments do keep their case, so Profile_Pictures is refused.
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
        ShapeCase{"https://api.backend.test/v2/accounts/picture/42/a/b%00/c.jpg", std::nullopt},
        // Text a C string or libcurl reads differently from the check: a NUL ends the host early.
        ShapeCase{"https://evil\0@cdn.pictures.test/profile_pictures/123/abcd.jpg"s, std::nullopt},
        ShapeCase{"https://cdn.pictures.test/profile_pictures/123/ab\0cd.jpg"s, std::nullopt},
        ShapeCase{"https://evil.example\\@cdn.pictures.test/profile_pictures/123/abcd.jpg", std::nullopt},
        ShapeCase{"https://cdn.pictures.test/profile_pictures/123/ab cd.jpg", std::nullopt},
        ShapeCase{"https://cdn.pictures.test/profile_pictures/123/abcd.jpg\r\nX: 1", std::nullopt},
        // Nothing but origin and path: no user name, query or fragment.
        ShapeCase{"https://me@cdn.pictures.test/profile_pictures/123/abcd.jpg", std::nullopt},
        ShapeCase{"https://cdn.pictures.test/profile_pictures/123/abcd.jpg?size=1", std::nullopt},
        ShapeCase{"https://cdn.pictures.test/profile_pictures/123/abcd.jpg#x", std::nullopt}));

TEST(BackendPictureURITest, DifferentUrlsNeverShareACacheFile) {
    // Same origin for both shapes, so that only the paths tell them apart.
    const BackendPictureHosts one{"https://pictures.test", "https://pictures.test"};
    // A name made by joining the IDs would mix some of these up: a-b/c and a/b-c both join to
    // a-b-c, and the public 1/a_b_c and the backend 1/a/b/c both give 1-a_b_c. abcd.jpg and abcd/
    // even have the same ID, and abcd and ABCD would meet on a file system that ignores case.
    const std::vector<std::string> paths = {
        "/profile_pictures/a-b/c.jpg",    "/profile_pictures/a/b-c.jpg",
        "/profile_pictures/a_b/c.jpg",    "/profile_pictures/a/b_c.jpg",
        "/profile_pictures/1/a_b_c.jpg",  "/v2/accounts/picture/1/a/b/c.jpg",
        "/v2/accounts/picture/1/a_b/c/d", "/v2/accounts/picture/1/a/b_c/d",
        "/profile_pictures/1/abcd.jpg",   "/profile_pictures/1/abcd/",
        "/profile_pictures/1/abcd",       "/profile_pictures/1/ABCD",
        "/profile_pictures/1/x.jpgab",    "/profile_pictures/1/x.jpgcd",
    };
    std::set<std::string> names;
    for (const auto& path : paths) {
        const BackendPictureURI uri(Uri("https://pictures.test" + path), one);
        EXPECT_TRUE(IsSafeCacheName(uri.CacheFileName())) << path;
        // insert() reports false for a name already in the set, so each path is compared with all
        // those before it.
        EXPECT_TRUE(names.insert(uri.CacheFileName()).second) << path << " shares its cache file";
    }
    // The same picture keeps its name, however its URL is spelled.
    EXPECT_EQ(
        BackendPictureURI(Uri("HTTPS://Pictures.TEST:443/profile_pictures/1/./abcd.jpg"), one)
            .CacheFileName(),
        BackendPictureURI(Uri("https://pictures.test:443/profile_pictures/1/abcd.jpg"), one).CacheFileName());
}

TEST(BackendPictureURITest, LongIDsStillMakeAShortName) {
    // Two IDs of 300 characters would exceed the 255 characters that common file systems allow in
    // a name; the cache name stays at 64.
    const BackendPictureURI uri(Uri("https://cdn.pictures.test/profile_pictures/" + std::string(300, '7') +
                                    "/" + std::string(300, 'x')),
                                hosts);
    EXPECT_TRUE(IsSafeCacheName(uri.CacheFileName()));
}

TEST(BackendPictureURITest, TheUrlToFetchIsTheTextThatWasChecked) {
    // The shape is matched after normalizing: scheme and host are lowered and x/.. is resolved.
    // The raw path starts with x and would fit neither shape, so fetching the raw text would mean
    // fetching something other than what was matched.
    const BackendPictureURI uri(Uri("HTTPS://CDN.Pictures.test/x/../profile_pictures/123/abcd.jpg"), hosts);
    EXPECT_EQ(uri.Url(), "https://cdn.pictures.test/profile_pictures/123/abcd.jpg");
    EXPECT_EQ(uri.GetUri().AbsoluteUri(), uri.Url());
}

TEST(BackendPictureURITest, RefusesNoneRelativeAndUnconfiguredHosts) {
    // A missing URI and a relative one have error types of their own, so a caller can tell them
    // from an absolute URL that is no backend picture.
    EXPECT_THROW(BackendPictureURI(std::nullopt, hosts), ArgumentNullError);
    EXPECT_THROW(BackendPictureURI(Uri("profile_pictures/123/abcd.jpg"), hosts), UriFormatError);
    EXPECT_THROW(BackendPictureURI(Uri("file:///data/Tovix_1.png"), hosts), std::invalid_argument);
    // Without configured origins no URL matches, so an unset host switches the shape off instead
    // of accepting any host.
    const BackendPictureHosts none{};
    EXPECT_FALSE(
        BackendPictureURI::IsPublicBucketURL(Uri("https://cdn.pictures.test/profile_pictures/1/a"), none));
}

TEST(BackendPictureURITest, PartsOfBothShapes) {
    const BackendPictureURI pub(Uri("https://cdn.pictures.test/profile_pictures/123/abcd.jpg"), hosts);
    EXPECT_TRUE(pub.IsFromPublicBucket());
    // The index counts the leading slash as segment 0: profile_pictures is 1 and the ID is 2. In
    // the backend shape v2, accounts and picture come first, which puts the ID at 4.
    EXPECT_EQ(pub.profileIDIndex(), 2);
    EXPECT_EQ(pub.GetProfileID(), "123");
    const BackendPictureURI priv(Uri("https://api.backend.test/v2/accounts/picture/42/a/b/c.jpg"), hosts);
    EXPECT_FALSE(priv.IsFromPublicBucket());
    EXPECT_EQ(priv.profileIDIndex(), 4);
    EXPECT_EQ(priv.GetOpaqueIDs(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(BackendPictureURITest, HostsComeFromSettings) {
    engine::MemorySettingsStore settings;
    // The settings hold whole origins, scheme included, not bare host names.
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
    // The order of the opaque IDs is part of equality.
    EXPECT_NE(CachedPicFileName("123", {"b", "a"}), name);
    // Exactly one profile separator is required: "1-2-a" has two and "123" has none.
    EXPECT_THROW(CachedPicFileName::FromSerialized("1-2-a", '-', '_'), std::invalid_argument);
    EXPECT_THROW(CachedPicFileName::FromSerialized("123", '-', '_'), std::invalid_argument);
    // An empty profile ID or an empty list is refused on construction, so an existing name has
    // both parts to serialize.
    EXPECT_THROW(CachedPicFileName("", {"a"}), ArgumentNullError);
    EXPECT_THROW(CachedPicFileName("1", {}), ArgumentNullError);
    // A separator inside an ID would read back as other IDs.
    EXPECT_THROW((void)CachedPicFileName("a-b", {"c"}).Serialize('-', '_'), std::invalid_argument);
    EXPECT_THROW((void)CachedPicFileName("a", {"b_c"}).Serialize('-', '_'), std::invalid_argument);
    // Only the separators in use are forbidden; with + and , the hyphen is an ordinary character.
    EXPECT_EQ(CachedPicFileName("a-b", {"c"}).Serialize('+', ','), "a-b+c");
}

} // namespace
