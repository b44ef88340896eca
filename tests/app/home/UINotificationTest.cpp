// The new-item badges over the real game save and a device gallery: the wait before counting,
// the growth, the gallery's seen count, the shop items' statuses.

#include "app/home/UINotification.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "BadgesFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace {

using namespace badges_test;
using TovixApp::UINotification;
using Type = UINotification::NotifType;
using namespace std::chrono_literals;

// At a tenth of a second per frame, the ten frames of the wait add up to one second.
constexpr float frame = 0.1f;
// Frames of the wait before a badge counts.
constexpr int waitFrames = 10;

// Worlds W1 (a1, a2) and W2 (b1); a shop of a dear mask, a mask in its season on 15 March, a
// dear background and two effects.
class UINotificationTest : public BadgesFixture {
protected:
    UINotificationTest() {
        // The date lies inside the 10/03 to 20/03 window of the "inSeason" mask, so that mask is
        // on offer in every test here.
        engine.GetWallClock().StartAt(
            engine::WallClock::LocalTime{std::chrono::local_days{2026y / std::chrono::March / 15} + 10h});
        // The castle is written with the same price of 80 that the shop below lists for it; the
        // two world backgrounds cost nothing.
        for (const char* background : {"W1", "W2", "castle"}) {
            WriteBackground(background, std::string(background) == "castle" ? 80 : 0);
        }
        Make({World("W1", {"a1", "a2"}), World("W2", {"b1"})},
             Havlora::LevelConfig{{Mask("dear", 150), Mask("inSeason", 999, "10/03", "20/03")},
                                  {Background("castle", 80)},
                                  {std::make_shared<const ARFX>(ARFX::Fields{.FXID = "sepia"}),
                                   std::make_shared<const ARFX>(ARFX::Fields{.FXID = "glow"})},
                                  {0, 0}});
        engine.Services().Bind<ProfilePersistentDataManager>(profileData);
    }

    // A badge object with its "icon" child holding the number, enabled once set up.
    UINotification& Badge(Type type) {
        // The object stays inactive until its icon child, its number text and its type are in
        // place, so that enabling starts the wait on a complete badge.
        auto& object = engine.CreateObject("Badge");
        object.SetActive(false);
        auto& icon = object.CreateChild(UINotification::IconName);
        // Points at the text of the badge made last; a test that makes several badges can read
        // only the newest one through it.
        number = &icon.CreateChild("Number").AddComponent<engine::Text>();
        auto& badge = UINotification::Place(object, type, number);
        object.SetActive(true);
        return badge;
    }

    // Dereferences the lock unchecked, so it is meant only for badges that have their icon child.
    static engine::SceneObject& Icon(UINotification& badge) { return *badge.NotifIcon.lock(); }
    static bool Shown(UINotification& badge) { return Icon(badge).ActiveSelf(); }
    // Enabling starts the wait over, and the run covers all of it, so on return the badge has
    // counted afresh.
    void Reenable(UINotification& badge) {
        badge.Object().SetActive(false);
        badge.Object().SetActive(true);
        engine.Run(waitFrames, frame);
    }
    void View(const std::string& item) {
        profileData->SetShopItemNotificationStatus(item, id, NotifStatus::ItemViewed);
    }

    engine::Text* number = nullptr;
};

TEST_F(UINotificationTest, AGalleryBadgeCountsASecondAfterEnablingAndGrowsToFullSizeWithinTenFrames) {
    Pictures(3);
    // One of the three pictures is stored as seen, which leaves 3 - 1 = 2 to announce.
    profileData->SetPictureNotificationCount(id, 1);
    auto& badge = Badge(Type::GALLERY);
    ASSERT_EQ(badge.NotifIcon.lock().get(), badge.Object().FindChild("icon"));

    // Nine of the ten frames pass: the badge is still hidden and the gallery has not even been
    // asked.
    engine.Run(waitFrames - 1, frame);
    EXPECT_FALSE(Shown(badge)) << "hidden while it waits";
    EXPECT_TRUE(searched.empty());

    engine.Tick(frame);
    ASSERT_TRUE(Shown(badge));
    EXPECT_EQ(searched, std::vector<std::string>{"Tovix_"});
    EXPECT_EQ(number->text, "2");
    EXPECT_EQ(badge.profileID, "4284780378");
    EXPECT_EQ(badge.getOldNumber, 1);
    EXPECT_EQ(badge.ItemsTotal, 3);
    EXPECT_EQ(badge.numberOfNew, 2);
    EXPECT_TRUE(badge.canUpdate);

    // Growth begins on the very frame the badge appears, so its scale is already above zero here.
    float last = Icon(badge).localScale.x;
    EXPECT_GT(last, 0.0f);
    EXPECT_LT(last, 0.5f);
    // With the frame of appearance these make eight growing frames, all short of full size; the
    // ninth, after the loop, lands exactly on 1.
    for (int i = 0; i < 7; ++i) {
        engine.Tick(frame);
        const auto scale = Icon(badge).localScale;
        EXPECT_GT(scale.x, last) << "frame " << i;
        EXPECT_EQ(scale.y, scale.x);
        EXPECT_EQ(scale.z, scale.x);
        last = scale.x;
    }
    EXPECT_LT(last, 1.0f);
    engine.Tick(frame);
    EXPECT_EQ(Icon(badge).localScale.x, 1.0f);
    engine.Run(5, frame);
    EXPECT_EQ(Icon(badge).localScale.x, 1.0f) << "it stops at full size";

    // The gallery button marks them seen; the next enabling finds nothing new.
    badge.UpdateGalleryNotifications();
    // Marking as seen stores the total of 3, not the 2 that were new, so the next count gives 3 -
    // 3 = 0.
    EXPECT_EQ(profileData->GetPictureNotificationCount(id), 3);
    EXPECT_FALSE(Shown(badge));
    Reenable(badge);
    EXPECT_FALSE(Shown(badge));
    EXPECT_FALSE(badge.canUpdate);
}

TEST_F(UINotificationTest, GallerySeenCountsAtOrAboveThePicturesHideTheBadgeAndRemovalsLowerThem) {
    struct Case {
        const char* name;
        std::optional<int> pictures; // none: the gallery gives no list
        int stored;
        int storedAfter;
    };
    // A stored count above the number of pictures is lowered to it, 5 to 3. A gallery that gives
    // no list counts as holding no pictures, so a stored 2 drops to 0.
    const std::vector<Case> cases{
        {"as many seen as there are", 3, 3, 3},
        {"pictures removed since", 3, 5, 3},
        {"no answer from the gallery", std::nullopt, 2, 0},
        {"an empty gallery never seen", 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.pictures) {
            Pictures(*c.pictures);
        } else {
            // An unset optional makes the gallery give no list, which is a different input from a
            // list of length 0.
            pictures.reset();
        }
        profileData->SetPictureNotificationCount(id, c.stored);
        auto& badge = Badge(Type::GALLERY);
        engine.Run(waitFrames, frame);
        EXPECT_FALSE(Shown(badge));
        EXPECT_FALSE(badge.canUpdate);
        EXPECT_EQ(profileData->GetPictureNotificationCount(id), c.storedAfter);

        // Nothing to mark seen: the button changes nothing.
        profileData->SetPictureNotificationCount(id, 9);
        badge.UpdateGalleryNotifications();
        EXPECT_EQ(profileData->GetPictureNotificationCount(id), 9);
        // Each case needs a fresh badge, and the tick lets the destruction take effect before the
        // next one is made.
        engine.Destroy(badge.Object());
        engine.Tick(frame);
    }
}

TEST_F(UINotificationTest, APictureTakenAfterSomeWereRemovedIsAnnounced) {
    Pictures(3);
    // Five seen against three pictures: the first count hides the badge and lowers the stored
    // value to 3. Only because of that does the fourth picture give 4 - 3 = 1; against the old 5
    // it would go unannounced.
    profileData->SetPictureNotificationCount(id, 5);
    auto& badge = Badge(Type::GALLERY);
    engine.Run(waitFrames, frame);
    ASSERT_FALSE(Shown(badge));

    Pictures(4);
    Reenable(badge);
    EXPECT_TRUE(Shown(badge));
    EXPECT_EQ(number->text, "1");
}

TEST_F(UINotificationTest, AShopBadgeStaysHiddenWhateverIsNew) {
    Pictures(4);
    auto& badge = Badge(Type::SHOP);
    // A marker text: if it is still there at the end, the badge never wrote a number, not even a
    // zero. The four unseen pictures above show that gallery news does not leak into a shop badge.
    number->text = "unset";
    engine.Run(2 * waitFrames, frame);
    EXPECT_FALSE(Shown(badge));
    EXPECT_EQ(badge.ItemsTotal, 0);
    EXPECT_FALSE(badge.canUpdate);
    EXPECT_EQ(number->text, "unset");
    badge.UpdateGalleryNotifications();
    EXPECT_EQ(profileData->GetPictureNotificationCount(id), 0);
}

TEST_F(UINotificationTest, APhotoBoothBadgeCountsNewMasksBackgroundsAndUnviewedEffects) {
    auto& badge = Badge(Type::PHOTOBOOTH);
    engine.Run(waitFrames, frame);
    // The seasonal mask on offer, the first world's background owned from the start, both effects.
    EXPECT_EQ(badge.ItemsTotal, 4);
    EXPECT_TRUE(Shown(badge));
    EXPECT_EQ(number->text, "4");

    // W1 won whole: its masks and its background are owned and new.
    Win(*ResourcesBank::Instance(), {2, 0});
    Reenable(badge);
    // The two masks a1 and a2 join the four items counted before, 4 + 2 = 6. W1's background adds
    // nothing, because it was already among the four.
    EXPECT_EQ(badge.ItemsTotal, 6);
    EXPECT_EQ(number->text, "6");
    // Counting leaves a settings key for each item the profile owns. The mask of W2, which is not
    // won, and the effects get none.
    for (const char* owned : {"a1", "a2", "W1"}) {
        EXPECT_TRUE(engine.Settings().HasKey(ProfilePersistentDataManager::ShopItemKey(owned, id))) << owned;
    }
    EXPECT_FALSE(engine.Settings().HasKey(ProfilePersistentDataManager::ShopItemKey("b1", id)));
    EXPECT_FALSE(engine.Settings().HasKey(ProfilePersistentDataManager::ShopItemKey("sepia", id)))
        << "effects are only read";

    // One mask and one effect viewed take the six down to 4, so both kinds drop out by their
    // stored status.
    View("a1");
    View("glow");
    Reenable(badge);
    EXPECT_EQ(badge.ItemsTotal, 4);

    // A viewed seasonal mask stays viewed, in its window too.
    for (const char* item : {"a2", "W1", "sepia", "inSeason"}) {
        View(item);
    }
    Reenable(badge);
    EXPECT_EQ(badge.ItemsTotal, 0);
    EXPECT_FALSE(Shown(badge));
    EXPECT_EQ(profileData->GetShopItemNotificationStatus("inSeason", id), NotifStatus::ItemViewed);
    EXPECT_EQ(profileData->GetShopItemNotificationStatus("a1", id), NotifStatus::ItemViewed);
}

TEST_F(UINotificationTest, ShowingAShownBadgeKeepsItsGrowthAndHidingStopsIt) {
    Pictures(2);
    auto& badge = Badge(Type::GALLERY);
    // The badge appears on the tenth frame and grows for three more, which leaves it visibly short
    // of full size for the checks below.
    engine.Run(waitFrames + 3, frame);
    ASSERT_TRUE(Shown(badge));
    const float growing = Icon(badge).localScale.x;
    ASSERT_LT(growing, 1.0f);

    badge.display(true);
    EXPECT_EQ(Icon(badge).localScale.x, growing);
    // Hiding freezes the scale where it is and does not reset it; the reset to nothing comes with
    // the next showing.
    badge.display(false);
    engine.Run(20, frame);
    EXPECT_EQ(Icon(badge).localScale.x, growing) << "no growth while hidden";

    badge.display(true);
    EXPECT_LT(Icon(badge).localScale.x, growing) << "shown again, it grows in from nothing";
    engine.Run(20, frame);
    EXPECT_EQ(Icon(badge).localScale.x, 1.0f);
}

TEST_F(UINotificationTest, WithoutABadgeObjectNothingIsCounted) {
    Pictures(3);
    auto& object = engine.CreateObject("NoIcon");
    // The child is not called "icon", so the lookup by name finds nothing and the badge stays
    // without an icon.
    object.CreateChild("badge");
    auto& badge = object.AddComponent<UINotification>();
    badge.notification_type = Type::GALLERY;
    engine.Run(2 * waitFrames, frame);
    EXPECT_TRUE(badge.NotifIcon.expired());
    // Without an icon the badge stops before any work: no gallery search and no profile read, even
    // after twice the wait.
    EXPECT_TRUE(searched.empty());
    EXPECT_TRUE(badge.profileID.empty());
    // Nothing is left to check after this call; it only has to return without an icon to show.
    badge.display(true);
}

} // namespace
