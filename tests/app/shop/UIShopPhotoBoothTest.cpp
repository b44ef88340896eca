// The shop's catalogue over the real game save: columns, the grid of each tab and filter, badges,
// the empty-list texts and the seen marks written on leaving.

#include "app/shop/UIShopPhotoBooth.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shop/ShopFixture.h"

namespace {

using namespace Havlora;
using namespace Havlora::ShopFixture;
using Grid_t = std::vector<std::string>;

class UIShopPhotoBoothTest : public ShopTest {
protected:
    UIShopPhotoBoothTest() { MakeBank(); }
};

TEST_F(UIShopPhotoBoothTest, FourColumnsOnlyStrictlyBetweenAspects0748And0755) {
    struct Case {
        float aspect;
        int columns;
    };
    for (const Case& c : {Case{0.748f, 3}, Case{0.75f, 4}, Case{0.755f, 3}, Case{0.5625f, 3}}) {
        MakeShop(c.aspect);
        EXPECT_EQ(grid->constraintCount, c.columns) << c.aspect;
        engine.Destroy(*shopObject);
        engine.Tick(frame);
    }
}

TEST_F(UIShopPhotoBoothTest, EachTabAndFilterFillsTheGridInTheBanksOrderWithEachCellsLook) {
    MakeShop();
    struct Case {
        int tab;
        int filter;
        Grid_t grid;
    };
    // The seasonal quarnel mask heads every list holding it; world masks not won cost nothing
    // and are locked; the effects show as owned whatever the filter.
    const std::vector<Case> cases{
        {0,
         -1,
         {"SHOP_MASK_QUARNEL 50 +new", "a1 owned +new", "cheap owned +new", "dear 150", "card 60 +new",
          "xmas 40 +new", "a2 locked", "b1 locked", "free locked"}},
        {0,
         0,
         {"SHOP_MASK_QUARNEL 50 +new", "card 60 +new", "xmas 40 +new", "a1 owned +new", "cheap owned +new"}},
        {0, 1, {"a1 owned +new", "cheap owned +new"}},
        {0,
         2,
         {"SHOP_MASK_QUARNEL 50 +new", "dear 150", "card 60 +new", "xmas 40 +new", "a2 locked", "b1 locked",
          "free locked"}},
        {1, -1, {"W1 owned +new", "castle 80 +new", "W2 locked", "moon locked"}},
        {1, 0, {"castle 80 +new", "W1 owned +new"}},
        {1, 1, {"W1 owned +new"}},
        {1, 2, {"castle 80 +new", "W2 locked", "moon locked"}},
        {2, -1, {"fx owned +new", "fx owned +new"}},
        {2, 0, {"fx owned +new", "fx owned +new"}},
        {2, 2, {"fx owned +new", "fx owned +new"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("tab " + std::to_string(c.tab) + " filter " + std::to_string(c.filter));
        ASSERT_TRUE(Select(c.tab, c.filter));
        EXPECT_EQ(Grid(), c.grid);
        engine.Tick(frame);
    }

    // A locked cell is half transparent and offers no button; one on sale without a picture is
    // transparent.
    ASSERT_TRUE(Tab(0, false).Click());
    ASSERT_TRUE(Filter(2, true).Click());
    const UIShopItem& locked = CellOf("free");
    EXPECT_EQ(locked.priceText.lock()->text, "--");
    EXPECT_EQ(locked.itemImage.lock()->color, (engine::Color{1, 1, 1, 0.5f}));
    EXPECT_FALSE(Shown(locked.priceObject));
    for (const auto& listed : Shop().listButtonsMask) {
        EXPECT_NE(listed.lock()->Parent(), &locked.Object());
    }
    EXPECT_EQ(Shop().listButtonsMask.size(), 6u) << "every mask but the three locked ones";
    const UIShopItem& onSale = CellOf("dear");
    EXPECT_EQ(onSale.itemImage.lock()->color, (engine::Color{1, 1, 1, 0}));
    EXPECT_TRUE(onSale.priceObject.lock()->GetComponent<engine::Button>()->interactable);
    EXPECT_FALSE(CellOf("cheap").priceObject.lock()->GetComponent<engine::Button>()->interactable);
    EXPECT_EQ(Shop().firstMask.lock().get(), CellOf(ResourcesBank::QuarnelMaskName).priceObject.lock().get());
}

TEST_F(UIShopPhotoBoothTest, TabAndFilterButtonsSwapAndASecondClickClearsOnlyTheFilter) {
    MakeShop();
    EXPECT_TRUE(Shown(Tab(0, true).Object().Handle()));
    EXPECT_FALSE(Shown(Tab(0, false).Object().Handle()));

    ASSERT_TRUE(Filter(1, false).Click());
    EXPECT_TRUE(Shown(Filter(1, true).Object().Handle()));
    EXPECT_EQ(Shop().drap.lock()->sprite, Shop().filter_drap[1]);
    EXPECT_TRUE(Shop().shouldDisplayOwnedItems);
    EXPECT_FALSE(Shop().shouldDisplayNotOwnedItems || Shop().shouldDisplayLockedItems ||
                 Shop().shouldDisplayNewItems);

    // The selected filter clicked again lists owned, on-sale and locked items.
    ASSERT_TRUE(Filter(1, true).Click());
    EXPECT_EQ(Shop().indexs.at(UIShopPhotoBooth::FilterIndex), -1);
    EXPECT_EQ(Shop().drap.lock()->sprite, Shop().drap_off);
    EXPECT_EQ(Cells().size(), 9u);

    // The selected tab clicked again only opens the window: the grid is not rebuilt.
    const auto before = Cells();
    ASSERT_TRUE(Tab(0, true).Click());
    EXPECT_EQ(Cells(), before);
    EXPECT_TRUE(shopObject->GetComponent<engine::Animator>()->GetBool("openWindow"));

    // The filter survives leaving the screen.
    ASSERT_TRUE(Filter(0, false).Click());
    shopObject->SetActive(false);
    shopObject->SetActive(true);
    EXPECT_TRUE(Shown(Filter(0, true).Object().Handle()));
    EXPECT_FALSE(Shown(Filter(0, false).Object().Handle()));
    // Still new only, and leaving marked all but the seasonal mask as seen.
    EXPECT_EQ(Grid(), (Grid_t{"xmas 40 +new"}));
}

TEST_F(UIShopPhotoBoothTest, WhenTheFirstMaskIsOwnedFirstMaskKeepsItsValue) {
    MakeShop();
    auto kept = engine.CreateObject("Earlier").Handle();
    Shop().firstMask = kept;
    ASSERT_TRUE(Filter(1, false).Click());
    EXPECT_EQ(Shop().firstMask.lock(), kept.lock());
}

TEST_F(UIShopPhotoBoothTest, BadgesCountUnseenNewItemsAndOpeningTheWindowHidesTheTabsOne) {
    MakeShop();
    EXPECT_EQ(BadgeText(Shop().notifNewMasks), "5");
    EXPECT_EQ(BadgeText(Shop().notifNewBkg), "2");
    EXPECT_EQ(BadgeText(Shop().notifFx), "2");
    EXPECT_TRUE(BadgeShown(Shop().notifNewMasks));

    ASSERT_TRUE(Tab(1, false).Click());
    EXPECT_FALSE(BadgeShown(Shop().notifNewBkg));
    EXPECT_TRUE(BadgeShown(Shop().notifNewMasks));

    // Once all is seen, an empty badge hides.
    for (const auto& fx : shop.FX()) {
        profileData->SetShopItemNotificationStatus(fx->ID(), Profile::GetID(connector->current),
                                                   NotifStatus::ItemViewed);
    }
    Shop().updateFilter();
    EXPECT_EQ(BadgeText(Shop().notifFx), "0");
    EXPECT_FALSE(BadgeShown(Shop().notifFx));
}

TEST_F(UIShopPhotoBoothTest, EmptyListKeysComeAfterTheEndOfTheFrameAndHalfASecond) {
    MakeShop();
    // Every new mask and background seen, the seasonal ones too.
    for (const char* id : {"a1", "cheap", "card", "xmas", "SHOP_MASK_QUARNEL", "W1", "castle"}) {
        profileData->SetShopItemNotificationStatus(id, Profile::GetID(connector->current),
                                                   NotifStatus::ItemViewed);
    }
    struct Case {
        int tab;
        int filter;
        const char* key;
    };
    const std::vector<Case> cases{
        {0, 0, "no_new_mask"},
        {1, 0, "no_new_bkg"},
        {2, 0, ""}, // the effects are listed whatever the filter
        {0, 2, ""}, // locked items exist, and the locked filter has no text anyway
        {0, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("tab " + std::to_string(c.tab) + " filter " + std::to_string(c.filter));
        ASSERT_TRUE(Select(c.tab, c.filter));
        engine.Run(2, frame); // the end of the first frame, then 0.25 s
        EXPECT_EQ(NoItemKey(), "");
        engine.Tick(frame);
        EXPECT_EQ(NoItemKey(), c.key);
    }

    // A fill within the wait settles the text on the grid shown when the wait ends.
    ASSERT_TRUE(Filter(0, false).Click());
    ASSERT_TRUE(Cells().empty());
    engine.Tick(frame);
    ASSERT_TRUE(Filter(0, true).Click());
    engine.Run(4, frame);
    EXPECT_EQ(NoItemKey(), "");
}

TEST_F(UIShopPhotoBoothTest, NoOwnedMaskGivesItsKey) {
    GameData data = ResourcesBank::Instance()->LoadForCurrentProfile();
    data = GameData{};
    data.SoftCurrency = startDiamonds;
    ResourcesBank::Instance()->SaveForCurrentProfile(data);
    MakeShop();
    ASSERT_TRUE(Filter(1, false).Click());
    ASSERT_TRUE(Cells().empty());
    engine.Run(3, frame);
    EXPECT_EQ(NoItemKey(), "no_owned_mask");
}

TEST_F(UIShopPhotoBoothTest, LeavingMarksOnlyTheShownTabsNewListsAsSeenAndSeasonalMasksStayNew) {
    MakeShop();
    // The masks tab shows only the owned masks, yet its whole new list is marked.
    ASSERT_TRUE(Filter(1, false).Click());
    shopObject->SetActive(false);
    for (const char* id : {"a1", "cheap", "card", "SHOP_MASK_QUARNEL"}) {
        EXPECT_EQ(Seen(id), NotifStatus::ItemViewed) << id;
    }
    EXPECT_EQ(Seen("xmas"), NotifStatus::NewItem) << "a seasonal mask on offer stays new";
    EXPECT_EQ(Seen("dear"), NotifStatus::NewItem) << "not in the new list";
    EXPECT_EQ(BadgeText(Shop().notifNewMasks), "1");
    for (const char* id : {"W1", "castle", "sepia", "stars"}) {
        EXPECT_EQ(Seen(id), NotifStatus::NewItem) << id << ": its tab was never shown";
    }

    shopObject->SetActive(true);
    ASSERT_TRUE(Tab(2, false).Click());
    // Trying an effect hides its cell's mark at once; the badge waits for the leaving.
    UIShopItem& stars = *Cells().at(1);
    ClickCell(stars);
    EXPECT_FALSE(Shown(stars.newAlert));
    EXPECT_TRUE(Shown(Cells().at(0)->newAlert));
    EXPECT_EQ(BadgeText(Shop().notifFx), "2");
    Shop().closePhotoBoothShop();
    EXPECT_EQ(Seen("stars"), NotifStatus::ItemViewed);
    EXPECT_EQ(Seen("sepia"), NotifStatus::ItemViewed);
    EXPECT_EQ(BadgeText(Shop().notifFx), "0");
    EXPECT_EQ(Seen("castle"), NotifStatus::NewItem);
}

TEST_F(UIShopPhotoBoothTest, TheScrollTurnsTheCogsAndPlaysAWheelSoundOnlyOnAMove) {
    auto& booth = MakeShop();
    auto source = booth.WheelAudioSource.lock();
    booth.moveScrollRect({0, 0.003f});
    EXPECT_EQ(booth.left_cog.lock()->CurrentStateInfo().name, "anim_cogs");
    EXPECT_NEAR(booth.right_cog.lock()->CurrentStateInfo().normalizedTime, 0.003, 1e-6);
    EXPECT_FALSE(source->IsPlaying()) << "no sounds to draw from";
    booth.moveScrollRect({0, 0.5f});
    EXPECT_FALSE(source->IsPlaying());

    booth.WheelSounds = {std::make_shared<const engine::AudioClip>("wheel", 1.0f)};
    booth.moveScrollRect({0, 0.504f});
    EXPECT_FALSE(source->IsPlaying()) << "a move of 0.005 or less is no move";
    booth.moveScrollRect({0, 0.6f});
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(booth.lastMove, 0.6f);
}

} // namespace
