// The initial counts of a profile's owned items, pictures and shop items in the settings store.

#include "app/home/UIinitNotifs.h"

#include <gtest/gtest.h>

#include <string>

#include "BadgesFixture.h"
#include "engine/scene/SceneObject.h"

namespace {

using namespace badges_test;
using TovixApp::UIinitNotifs;

class UIinitNotifsTest : public BadgesFixture {
protected:
    // The keys of the current profile's id text.
    void KeysFor(const std::string& profile) {
        // Five keys for each profile: three for owned items by kind, one for the gallery and one
        // for the shop.
        maskKey = "PHOTOBOOTH_" + profile + "_mask";
        bkgKey = "PHOTOBOOTH_" + profile + "_bkg";
        fxKey = "PHOTOBOOTH_" + profile + "_fx";
        galleryKey = "GALLERY_" + profile;
        shopKey = "SHOP_" + profile;
    }

    UIinitNotifs& Init() { return engine.CreateObject("Notifs").AddComponent<UIinitNotifs>(); }
    // The default of -1 tells an absent key from a stored count of zero.
    int Stored(const std::string& key) { return engine.Settings().GetInt(key, -1); }

    std::string maskKey, bkgKey, fxKey, galleryKey, shopKey;
};

TEST_F(UIinitNotifsTest, OwnedItemCountsAreWrittenOnceWhileGalleryAndShopAreRewritten) {
    WriteBackground("W1");
    WriteBackground("W2");
    ResourcesBank& bank = Make({World("W1", {"a1", "a2"}), World("W2", {"b1"})}, ItemConfigFixture::Shop());
    // Two items won in the first world and one in the second make the mask count of 3 expected
    // below, while the two written backgrounds make the 2.
    Win(bank, {2, 1});
    Pictures(2);
    KeysFor("4284780378");
    auto& init = Init();
    init.CallInitNotif();
    EXPECT_EQ(init.profileID, "4284780378");
    EXPECT_EQ(Stored(maskKey), 3);
    EXPECT_EQ(Stored(bkgKey), 2);
    EXPECT_EQ(Stored(fxKey), 1) << "the shop's free effect";
    EXPECT_EQ(Stored(galleryKey), 2);
    EXPECT_EQ(Stored(shopKey), 0);
    EXPECT_EQ(init.ItemsTotal, 0) << "the shop's count is the last one";

    // Three different starts for the second call: a changed item count, which must stay at 1, a
    // changed shop count, which must go from 7 back to 0, and a deleted effect count, which must
    // come back as 1.
    engine.Settings().SetInt(maskKey, 1);
    engine.Settings().SetInt(shopKey, 7);
    engine.Settings().DeleteKey(fxKey);
    Pictures(5);
    init.CallInitNotif();
    EXPECT_EQ(Stored(maskKey), 1) << "an existing key is kept";
    EXPECT_EQ(Stored(bkgKey), 2);
    EXPECT_EQ(Stored(fxKey), 1) << "a missing key is written";
    EXPECT_EQ(Stored(galleryKey), 5);
    EXPECT_EQ(Stored(shopKey), 0);

    // The keys are those the profile data moves and cleans.
    profileData->CleanNotifications(id);
    for (const auto& key : {maskKey, bkgKey, fxKey, galleryKey, shopKey}) {
        EXPECT_FALSE(engine.Settings().HasKey(key)) << key;
    }
}

TEST_F(UIinitNotifsTest, WithoutTheGameSaveOrAProfileOnlyTheGalleryAndShopCountsAreWritten) {
    appConnector->RemoveLocalProfile();
    // With no profile the id text in the keys is this fixed word.
    KeysFor("offlinedata");
    pictures.reset();
    Init().CallInitNotif();
    // Item counts are written only where no key exists, so they have to wait until the save can be
    // read. The gallery and shop counts can start at zero, as each call rewrites them.
    EXPECT_FALSE(engine.Settings().HasKey(maskKey)) << "a zero would stay for good";
    EXPECT_FALSE(engine.Settings().HasKey(bkgKey));
    EXPECT_EQ(Stored(galleryKey), 0) << "no answer from the gallery is no picture";
    EXPECT_EQ(Stored(shopKey), 0);
}

} // namespace
