/*
 * Covers profiles from three sides: the rules on ids and default avatars, the factory that builds
 * them, and the finder that looks them up by id text. Plain builds profiles directly, with no
 * loader involved, while the factory tests use a recording loader to see the load requests. The
 * finder tests put a list into a small provider after the finder was made, so they also show that
 * the finder asks its provider on each lookup.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "bridge/backend/IProfilesProvider.h"
#include "bridge/profiles/ProfileFactory.h"
#include "bridge/profiles/ProfileFinder.h"
#include "bridge/profiles/RecordingPictureLoader.h"

namespace {

using Havlora::DefaultProfile;
using Havlora::Profile;
using Havlora::ProfileFactory;
using Havlora::ProfileFinder;
using Havlora::ProfileList;
using profile_test::RecordingPictureLoader;

// Without an address the profile still has a Picture, one whose address is empty.
std::shared_ptr<Profile> Plain(std::int64_t id, std::optional<Uri> uri = std::nullopt) {
    return std::make_shared<DefaultProfile>(id, 7, "Ada", std::make_shared<Picture>(nullptr, std::move(uri)));
}

TEST(ProfileTest, IdTextIsOfflinedataForNoneAndDecimalOtherwise) {
    EXPECT_EQ(Profile::GetID(nullptr), "offlinedata");
    // The local id is above 2147483647, so it does not fit a signed 32-bit integer.
    EXPECT_EQ(Profile::GetID(Plain(Profile::LocalProfileID)), "4284780378");
    // Zero is an ordinary id; only a null profile gives "offlinedata".
    EXPECT_EQ(Profile::GetID(Plain(0)), "0");
}

TEST(ProfileTest, OnlyTheLocalIdIsLocal) {
    EXPECT_TRUE(Plain(4284780378)->IsLocal());
    for (std::int64_t id :
         {std::int64_t{0}, std::int64_t{1}, std::int64_t{4284780377}, -std::int64_t{4284780378}}) {
        EXPECT_FALSE(Plain(id)->IsLocal()) << id;
    }
}

TEST(ProfileTest, DefaultAvatarIsNoUriOrARelativeOne) {
    struct Case {
        std::optional<Uri> uri;
        bool isDefault;
    };
    // The rule turns on relative or absolute, not on where the picture is stored, so a file
    // address counts as a picture of one's own.
    const Case cases[] = {
        {std::nullopt, true},
        {Uri("Avatars/yellow"), true},
        {Uri("yellow"), true},
        {Uri("https://cdn.example.test/profile_pictures/12/a.jpg"), false},
        {Uri("file:///data/pic.png"), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Plain(1, c.uri)->HasDefaultAvatar(), c.isDefault)
            << (c.uri ? c.uri->OriginalString() : std::string("none"));
    }
    // A profile with no Picture object at all counts as default too.
    EXPECT_TRUE(std::make_shared<DefaultProfile>(1, 7, "Ada", nullptr)->HasDefaultAvatar());
}

TEST(ProfileFactoryTest, MakesDistinctAvatarsThatStartLoadingAtOnce) {
    auto loader = std::make_shared<RecordingPictureLoader>();
    ProfileFactory factory(loader);
    const Uri uri("https://cdn.example.test/profile_pictures/12/a.jpg");

    auto first = factory.MakeProfile(12, "Ada", 7, uri);
    auto second = factory.MakeProfile(12, "Ada", 7, uri);

    EXPECT_NE(first, second);
    ASSERT_NE(first->Avatar(), nullptr);
    // Equal arguments still give separate pictures, and each one requests its own load.
    EXPECT_NE(first->Avatar(), second->Avatar());
    EXPECT_EQ(first->ID(), 12);
    EXPECT_EQ(first->Name(), "Ada");
    EXPECT_EQ(first->Age(), 7);
    EXPECT_EQ(first->Avatar()->PicType, PictureType::Avatar);
    EXPECT_EQ(first->Avatar()->PicTexture, nullptr);
    ASSERT_EQ(loader->requests.size(), 2u);
    EXPECT_EQ(loader->requests[0].picture, first->Avatar());
    EXPECT_FALSE(loader->requests[0].enqueue);
    EXPECT_NE(dynamic_cast<DefaultProfile*>(first.get()), nullptr);
    // ExtendProfile hands back the very profile it was given.
    EXPECT_EQ(factory.ExtendProfile(first), first);
}

TEST(ProfileFactoryTest, NeedsALoader) {
    // A missing loader is refused on construction, not at the first MakeProfile.
    EXPECT_THROW(ProfileFactory(nullptr), std::invalid_argument);
}

class ListProvider : public Havlora::IProfilesProvider {
public:
    std::shared_ptr<Profile> CurrentProfile() const override { return nullptr; }
    std::optional<ProfileList> Profiles() const override { return profiles; }
    // Starts without a value, which means that no list exists yet, as opposed to an empty list.
    std::optional<ProfileList> profiles;
};

TEST(ProfileFinderTest, FindsByExactDecimalText) {
    auto provider = std::make_shared<ListProvider>();
    ProfileFinder finder(provider);
    EXPECT_EQ(finder.GetProfileFromID("12"), nullptr) << "no list yet";

    auto twelve = Plain(12);
    auto other = Plain(12);
    provider->profiles = ProfileList{Plain(3), twelve, other, Plain(Profile::LocalProfileID)};

    // Two profiles share the id 12; the comparison is by pointer, so it shows that the earlier one
    // in the list wins.
    EXPECT_EQ(finder.GetProfileFromID("12"), twelve) << "the first match";
    EXPECT_NE(finder.GetProfileFromID("4284780378"), nullptr);
    // Ids are matched as text: "012" and "+12" would both parse to 12 but are not found.
    // "offlinedata" stands for no profile, so it finds none either.
    for (const char* miss : {"012", " 12", "12 ", "+12", "offlinedata", "", "99"}) {
        EXPECT_EQ(finder.GetProfileFromID(miss), nullptr) << '"' << miss << '"';
    }
}

} // namespace
