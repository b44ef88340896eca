/*
 * Pins down which texts Uri accepts as absolute and how its parts, Resolve and MakeRelative behave
 * at the edges. Refused text is no error on construction: it stays readable through
 * OriginalString, while asking for a part such as the host throws. The later tests mostly go round
 * trips, from a target to its relative text or from an address to its written form and back.
 */
#include "bridge/pictures/Uri.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace std::string_literals;

TEST(UriRulesTest, TextThatAParserDownstreamWouldReadDifferentlyIsNeverAbsolute) {
    const std::vector<std::string> refused = {
        "http://evil\0@cdn.test/profile_pictures/1/a.jpg"s,
        "http://cdn.test/a\0b"s,
        "http://cdn.test/a b",
        "http://evil\\@cdn.test/a",
        "http://cdn.test\\a",
        "http://cdn.test/a\tb",
        "http://cdn.test/a\r\nHost: evil",
        "http://cdn.test/a\x7F",
        "http://cdn.test/\xC3\xA9",
        "http://cdn.test:99999/a",
        "http://cdn.test:8x/a",
        "http://[::1/a",
        "https://host" + std::string(Uri::maxLength, 'a'),
    };
    for (const auto& text : refused) {
        const Uri uri(text);
        EXPECT_FALSE(uri.IsAbsoluteUri()) << text;
        EXPECT_FALSE(uri.IsWellFormed()) << text;
        EXPECT_EQ(uri.OriginalString(), text);
        EXPECT_THROW((void)uri.Host(), std::logic_error) << text;
    }
    // Relative text is not ill-formed, and neither is empty text; only the refused forms above
    // are.
    EXPECT_TRUE(Uri("Avatars/avatar_03").IsWellFormed());
    EXPECT_TRUE(Uri("").IsWellFormed());
}

TEST(UriRulesTest, LengthIsBoundedButAnAllowedLongPathParsesWhole) {
    std::string deep = "https://host";
    // Each round adds five characters that cancel out as a path. The loop can stop with zero to
    // four characters to spare while "/b" needs two, so the assert below checks that it still
    // fits.
    while (deep.size() + 5 <= Uri::maxLength) {
        deep += "/a/..";
    }
    deep += "/b";
    ASSERT_LE(deep.size(), Uri::maxLength);
    const Uri allowed(deep);
    ASSERT_TRUE(allowed.IsAbsoluteUri());
    EXPECT_EQ(allowed.AbsolutePath(), "/b");

    std::string hostile = "https://host";
    // Makes 12 + 200000 * 2 = 400012 characters, which must be refused rather than split into
    // segments.
    for (int i = 0; i < 200000; ++i) {
        hostile += "/a";
    }
    EXPECT_FALSE(Uri(hostile).IsAbsoluteUri());
}

TEST(UriRulesTest, PartsOfTheAuthority) {
    const Uri uri("http://me:pw@[::1]:8080/a?q=1#f");
    ASSERT_TRUE(uri.IsAbsoluteUri());
    EXPECT_EQ(uri.UserInfo(), "me:pw");
    // The brackets stay part of the host, which keeps the address's own colons apart from the one
    // before the port.
    EXPECT_EQ(uri.Host(), "[::1]");
    EXPECT_EQ(uri.Port(), 8080);
    EXPECT_EQ(uri.Query(), "q=1");
    EXPECT_EQ(uri.Fragment(), "f");
    EXPECT_EQ(uri.AbsoluteUri(), "http://me:pw@[::1]:8080/a?q=1#f");
    EXPECT_EQ(Uri("HTTP://Host").AbsolutePath(), "/");
    // A colon without digits gives no port, not port 0.
    EXPECT_FALSE(Uri("http://host:/a").Port().has_value());
}

TEST(UriRulesTest, ResolveRefusesWhatIsNoReference) {
    const Uri base("file:///data/app/");
    EXPECT_THROW((void)base.Resolve("a b"), std::invalid_argument);
    EXPECT_THROW((void)base.Resolve("a\0b"s), std::invalid_argument);
    // A relative base is a logic_error, unlike a bad reference, which is an invalid_argument.
    EXPECT_THROW((void)Uri("a/b").Resolve("c"), std::logic_error);
}

TEST(UriRulesTest, MakeRelativeResolvesBackToItsTarget) {
    // Only the round trip is checked, not the relative text itself. A bare "a:b", for instance,
    // would be read as an address with the scheme "a" instead of a file name.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"file:///data/app", "file:///data/app/AvatarCache/42-a"},
        {"file:///data/app/", "file:///data/app/AvatarCache/42-a"},
        {"file:///data/app/", "file:///data/other/x"},
        // An empty path, a path starting with "//" and a first segment with ":" need "./".
        {"file:///data/app", "file:///data/"},
        {"file:///data/app", "file:///data/?q"},
        {"file:///data/app", "file:///data//x"},
        {"file:///data/app", "file:///data/a:b"},
        {"https://host/a/b", "https://host/a/b?x#y"},
        {"https://host/a/b", "https://other/a/b"},
    };
    for (const auto& [base, target] : cases) {
        const Uri b(base);
        const Uri t(target);
        const std::string relative = b.MakeRelative(t);
        EXPECT_EQ(b.Resolve(relative), t) << base << " + " << relative;
    }
}

TEST(UriRulesTest, APathThatLooksLikeAnAuthorityIsKeptAsAPath) {
    // Dropping the "." segment leaves the path "//b". Written directly after "a:" it would read as
    // the host "b", so AbsoluteUri has to write it in a form that parses back to the same path.
    const Uri uri("a:/.//b");
    EXPECT_EQ(uri.AbsolutePath(), "//b");
    const Uri again(uri.AbsoluteUri());
    EXPECT_EQ(again.AbsolutePath(), "//b");
    EXPECT_EQ(again.Host(), "");
    EXPECT_EQ(again, uri);
}

} // namespace
