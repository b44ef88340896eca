// The facade's shop: item lists, the display filters, the new-item counts and purchases with
// diamonds, over the real local store and background files in a temporary assets folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/progress/ResourcesBank.h"
#include "game/progress/ResourcesBankFixture.h"

namespace {

using namespace Havlora;
using namespace Havlora::ResourcesBankFixture;
using Ids = ItemConfigFixture::Ids;
namespace fs = std::filesystem;

using LocalTime = engine::WallClock::LocalTime;
using namespace std::chrono_literals;

// The day the shop is opened on, by the engine's wall clock.
const LocalTime kToday{std::chrono::local_days{2026y / std::chrono::March / 15} + 10h};

// Free world masks and their backgrounds; a shop of a dear mask, the mask always shown first,
// seasonal masks out of season and in season, and two backgrounds.
class ResourcesBankShopTest : public BankTest {
protected:
    // The member initialisers further down run before this body, and the body runs before a test's
    // first call to Bank(), so clock, profile and background files are in place when the bank is
    // made.
    ResourcesBankShopTest() {
        // 15 March lies inside the 10/03 to 20/03 window and outside the 25/03 to 04/04 one, so
        // the seasonal masks start out in both states.
        engine.GetWallClock().StartAt(kToday);
        connector->current = Child(Profile::LocalProfileID);
        connector->list = ProfileList{connector->current};
        // castle is written with the same price of 80 that its shop entry carries below; the two
        // world backgrounds and the moon get 0.
        for (const auto& id : {"W1", "W2", "castle", "moon"}) {
            WriteBackground(id, std::string(id) == "castle" ? 80 : 0);
        }
    }

    // The bank is built on demand, not in the constructor, so a test can first change the profile
    // or the app data store it is made with.
    ResourcesBank& Bank() { return Make(worlds, shop); }

    // Loads the stored save, changes one field and writes it back, so items bought earlier in a
    // test stay owned. Without a current profile both calls work on the offline account's save.
    void SetDiamonds(ResourcesBank& bank, std::int32_t diamonds) {
        GameData data = bank.LoadForCurrentProfile();
        data.SoftCurrency = diamonds;
        bank.SaveForCurrentProfile(data);
    }
    // Reads through a fresh load, so the tests compare the stored balance and not a copy they
    // still hold.
    std::int32_t Diamonds(ResourcesBank& bank) { return bank.LoadForCurrentProfile().SoftCurrency; }
    // The mark is set under the current profile's id, so that profile must also be the one the
    // lists are read for afterwards.
    void View(const std::string& id) {
        profileData->SetShopItemNotificationStatus(id, Profile::GetID(connector->current),
                                                   NotifStatus::ItemViewed);
    }

    std::shared_ptr<const ARMasks> dear = Mask("dear", 150);
    std::shared_ptr<const ARMasks> quarnel = Mask(ResourcesBank::QuarnelMaskName, 50);
    std::shared_ptr<const ARMasks> offSeasonFree = Mask("offSeasonFree", 0, "25/03", "04/04");
    // At 10 diamonds this mask is affordable wherever a test sets a balance and reads the new list
    // (100, 150 or 1000), so its window alone decides whether it counts as new.
    std::shared_ptr<const ARMasks> offSeasonPaid = Mask("offSeasonPaid", 10, "25/03", "04/04");
    std::shared_ptr<const ARMasks> inSeasonPaid = Mask("inSeasonPaid", 999, "10/03", "20/03");
    std::vector<MapLevelConfig> worlds{World("W1", {"a1", "a2"}), World("W2", {"b1"})};
    // The list holds the mask pointers declared above, so those members must stay ahead of this
    // one: members are initialised in declaration order. The dear mask stands before the quarnel
    // one, which is how a test can see the latter being moved to the head.
    Havlora::LevelConfig shop{{dear, quarnel, offSeasonFree, offSeasonPaid, inSeasonPaid},
                              {Background("castle", 80), Background("moon", 0)},
                              {std::make_shared<const ARFX>(ARFX::Fields{.FXID = "sepia"})},
                              {0, 0, 0, 0, 0}};
};

TEST_F(ResourcesBankShopTest, PurchasesSpendDiamondsAndRecordTheItem) {
    ResourcesBank& bank = Bank();
    SetDiamonds(bank, 200);
    // The price comes off the balance: 200 - 150 leaves 50, and the id joins the shop's unlocked
    // masks in the same call.
    EXPECT_TRUE(bank.RequestMaskPurchase(dear));
    EXPECT_EQ(Diamonds(bank), 50);
    EXPECT_EQ(ItemConfigFixture::IdsOf(bank.GlobalUnlockedMaskInShop()), Ids{"dear"});
    EXPECT_EQ(bank.GetUnlockedMaskNamesInShop(), Ids{"dear"});

    // 50 diamonds do not cover the castle: nothing changes.
    EXPECT_FALSE(bank.CanBuyItem(*shop.Backgrounds()[0]));
    EXPECT_FALSE(bank.RequestBackgroundPurchase(shop.Backgrounds()[0]));
    EXPECT_EQ(Diamonds(bank), 50);
    EXPECT_TRUE(bank.GlobalUnlockedBackgroundInShop().empty());

    // The balance equals the price of 80 exactly, so this is the edge where a purchase must still
    // pass, leaving 0.
    SetDiamonds(bank, 80);
    EXPECT_TRUE(bank.RequestBackgroundPurchase(shop.Backgrounds()[0]));
    EXPECT_EQ(Diamonds(bank), 0);
    EXPECT_EQ(ItemConfigFixture::IdsOf(bank.GlobalUnlockedBackgroundInShop()), Ids{"castle"});
    // A free background passes with no diamonds left.
    EXPECT_TRUE(bank.RequestBackgroundPurchase(shop.Backgrounds()[1]));
    // Only castle and moon count. No mask has been won, so neither world adds its background.
    EXPECT_EQ(bank.GetBkgCount(), 2);
}

TEST_F(ResourcesBankShopTest, PurchasesThatWouldGiveNothingAreRefusedBeforeSpending) {
    ResourcesBank& bank = Bank();
    SetDiamonds(bank, 500);
    ASSERT_TRUE(bank.RequestMaskPurchase(dear));
    ASSERT_EQ(Diamonds(bank), 350);

    // After the first purchase 500 - 150 = 350 remains, enough for a second dear mask at 150, so
    // the refusal comes from ownership and not from the balance.
    EXPECT_FALSE(bank.RequestMaskPurchase(dear)) << "already owned";
    EXPECT_FALSE(bank.RequestMaskPurchase(worlds[0].levelConfig.Masks()[0])) << "a world's mask";
    // A null item is refused with false like the others, without an exception.
    EXPECT_FALSE(bank.RequestMaskPurchase(nullptr));
    EXPECT_EQ(Diamonds(bank), 350);

    // From here loads and saves go to the offline account, so the 500 is written to another save
    // than the 350 above. It covers both prices (50 and 80), which leaves the absent profile as
    // the reason for the refusals.
    connector->current = nullptr;
    SetDiamonds(bank, 500);
    EXPECT_FALSE(bank.RequestMaskPurchase(quarnel)) << "no profile";
    EXPECT_FALSE(bank.RequestBackgroundPurchase(shop.Backgrounds()[0])) << "no profile";
    EXPECT_EQ(Diamonds(bank), 500);
}

// A remote child's backend that counts its saves and, when told, refuses them.
class CountingBackend final : public Detail::IExternalAppDataBackend {
public:
    // A refused save throws before the counter and the document are touched, so the last accepted
    // document is what a later fetch returns.
    void SaveExternalAppData(const std::string& data, const std::shared_ptr<Profile>&) override {
        if (refuse) {
            throw std::runtime_error("backend unreachable");
        }
        ++saves;
        document = data;
    }
    std::string FetchExternalAppData(const std::shared_ptr<Profile>&) override { return document; }

    std::string document;
    int saves = 0;
    bool refuse = false;
};

// A purchase has to write the lower balance and the new item together. Two separate saves could
// fail in between and take the diamonds without giving the item.
TEST_F(ResourcesBankShopTest, APurchaseIsOneSaveAndAFailedSaveSpendsNothing) {
    auto remote = std::make_shared<CountingBackend>();
    // The store is replaced and the remote child made current before Bank() is called, so the bank
    // is built over the counting backend.
    appData = std::make_shared<ExternalAppDataStore<GameProgress>>(remote);
    connector->current = Child(7);
    connector->list = ProfileList{connector->current};
    ResourcesBank& bank = Bank();
    // 230 is the sum of both prices, 150 + 80, which is why the balance ends at 0.
    SetDiamonds(bank, 230);

    // Setting the diamonds has already saved through this backend, so the counter is cleared to
    // count the purchases alone.
    remote->saves = 0;
    ASSERT_TRUE(bank.RequestMaskPurchase(dear));
    ASSERT_TRUE(bank.RequestBackgroundPurchase(shop.Backgrounds()[0]));
    EXPECT_EQ(remote->saves, 2) << "one save per purchase";
    EXPECT_EQ(Diamonds(bank), 0);

    SetDiamonds(bank, 500);
    // 500 diamonds cover the quarnel mask (50) and the free moon, and neither is owned, so the
    // failing save is what turns both requests down. The exception must end as false inside the
    // bank and not reach the caller.
    remote->refuse = true;
    EXPECT_FALSE(bank.RequestMaskPurchase(quarnel));
    EXPECT_FALSE(bank.RequestBackgroundPurchase(shop.Backgrounds()[1]));
    remote->refuse = false;
    EXPECT_EQ(Diamonds(bank), 500);
    // Both lists hold just the two earlier purchases; the refused quarnel mask and moon have left
    // no trace in the save.
    EXPECT_EQ(bank.GetUnlockedMaskNamesInShop(), Ids{"dear"});
    EXPECT_EQ(ItemConfigFixture::IdsOf(bank.GlobalUnlockedBackgroundInShop()), Ids{"castle"});
}

// The four flags are owned, locked, not owned and new, in that order. The list is the items of the
// chosen groups put together, so one item can come up more than once.
TEST_F(ResourcesBankShopTest, NoFlagGivesNothingAndAnUnviewedOwnedItemStandsTwiceWithNew) {
    ResourcesBank& bank = Bank();
    EXPECT_TRUE(bank.SortMaskArrayByFilters(false, false, false, false).empty());
    EXPECT_TRUE(bank.SortBackgroundArrayByFilter(false, false, false, false).empty());

    // One mask of the first world is won, which is a1. Unviewed, it belongs to the owned and the
    // new group; viewing it takes it out of the new one, so the count falls from 2 to 1.
    Win(bank, {1, 0});
    auto ids = ItemConfigFixture::IdsOf(bank.SortMaskArrayByFilters(true, false, false, true));
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "a1"), 2);
    View("a1");
    ids = ItemConfigFixture::IdsOf(bank.SortMaskArrayByFilters(true, false, false, true));
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "a1"), 1);
}

TEST_F(ResourcesBankShopTest, AnItemIsNewForSaleOnceTheDiamondsCoverIt) {
    ResourcesBank& bank = Bank();
    SetDiamonds(bank, 100);
    auto ids = ItemConfigFixture::IdsOf(bank.SortMaskArrayByFilters(false, false, false, true));
    // The quarnel mask (50) is covered, the dear one (150) not; in season counts whatever the price.
    EXPECT_EQ(ids, (Ids{ResourcesBank::QuarnelMaskName, "inSeasonPaid"}));
    EXPECT_EQ(bank.GetNumberNewMask(), 2);

    // The balance now equals the dear mask's price, which is enough for it to become new. Viewing
    // it then brings the count back from 3 to 2.
    SetDiamonds(bank, 150);
    ids = ItemConfigFixture::IdsOf(bank.SortMaskArrayByFilters(false, false, false, true));
    EXPECT_EQ(ids, (Ids{ResourcesBank::QuarnelMaskName, "dear", "inSeasonPaid"}));
    View("dear");
    EXPECT_EQ(bank.GetNumberNewMask(), 2);
}

TEST_F(ResourcesBankShopTest, FreeAndSeasonalItemsFollowTheirWindows) {
    ResourcesBank& bank = Bank();
    // 1000 diamonds cover the highest price, 999, so windows and not prices explain which items
    // are absent below.
    SetDiamonds(bank, 1000);
    const auto locked = ItemConfigFixture::IdsOf(bank.SortMaskArrayByFilters(false, true, false, false));
    // Buyable first (the quarnel mask moved to the head), then free items with no window or in it.
    EXPECT_EQ(locked, (Ids{ResourcesBank::QuarnelMaskName, "dear", "offSeasonPaid", "inSeasonPaid", "a1",
                           "a2", "b1"}));

    const auto fresh = ItemConfigFixture::IdsOf(bank.SortMaskArrayByFilters(false, false, false, true));
    // The free a1 has not been won, and the other two are outside their window.
    for (const char* never : {"a1", "offSeasonFree", "offSeasonPaid"}) {
        EXPECT_EQ(std::count(fresh.begin(), fresh.end(), never), 0) << never;
    }
    // The not-owned group ignores the season: a priced mask is listed even while its window is
    // closed.
    const auto notOwned = ItemConfigFixture::IdsOf(bank.SortMaskArrayByFilters(false, false, true, false));
    EXPECT_EQ(std::count(notOwned.begin(), notOwned.end(), "offSeasonPaid"), 1);

    // Ten days on, the other window holds.
    engine.Tick(10.0f * 24 * 3600);
    // The in-season mask has left the new list although its 999 are still covered, and the free
    // seasonal one does not enter it.
    EXPECT_EQ(ItemConfigFixture::IdsOf(bank.SortMaskArrayByFilters(false, false, false, true)),
              (Ids{ResourcesBank::QuarnelMaskName, "dear", "offSeasonPaid"}));
    EXPECT_EQ(ItemConfigFixture::IdsOf(bank.SortMaskArrayByFilters(false, true, false, false)),
              (Ids{ResourcesBank::QuarnelMaskName, "dear", "offSeasonPaid", "inSeasonPaid", "a1", "a2", "b1",
                   "offSeasonFree"}));
}

TEST_F(ResourcesBankShopTest, TheQuarnelMaskHeadsEveryListThatHoldsIt) {
    ResourcesBank& bank = Bank();
    SetDiamonds(bank, 1000);
    struct Flags {
        bool owned, locked, notOwned, isNew;
    };
    // The owned flag is not tried alone here because the mask is not owned yet; that case follows
    // after the purchase.
    for (const Flags f : {Flags{false, true, false, false}, Flags{false, false, true, false},
                          Flags{false, false, false, true}, Flags{true, true, true, true}}) {
        const auto masks = bank.SortMaskArrayByFilters(f.owned, f.locked, f.notOwned, f.isNew);
        ASSERT_FALSE(masks.empty());
        EXPECT_EQ(masks.front()->ID(), ResourcesBank::QuarnelMaskName);
    }
    // Win takes a count per world, so {2, 1} gives a1, a2 and b1. Shop masks otherwise come after
    // the worlds' masks, so the bought one in front shows the move.
    Win(bank, {2, 1});
    ASSERT_TRUE(bank.RequestMaskPurchase(quarnel));
    const auto owned = bank.SortMaskArrayByFilters(true, false, false, false);
    EXPECT_EQ(ItemConfigFixture::IdsOf(owned), (Ids{ResourcesBank::QuarnelMaskName, "a1", "a2", "b1"}));
}

TEST_F(ResourcesBankShopTest, BackgroundsCountPerWorldAndMatchByIdAcrossLoads) {
    ResourcesBank& bank = Bank();
    Win(bank, {1, 1});
    // The second world has one mask, all won; the first is at 1 of 2 yet always listed.
    EXPECT_EQ(bank.GetBkgCount(), 1);
    EXPECT_EQ(ItemConfigFixture::IdsOf(bank.GetAllMyBgs()), (Ids{"W1", "W2"}));

    // 80 is exactly the castle's price. Its purchase takes the count from 1 to 2 and the list from
    // two entries to three.
    SetDiamonds(bank, 80);
    ASSERT_TRUE(bank.RequestBackgroundPurchase(shop.Backgrounds()[0]));
    EXPECT_EQ(bank.GetBkgCount(), 2);
    EXPECT_EQ(ItemConfigFixture::IdsOf(bank.GetAllMyBgs()), (Ids{"W1", "W2", "castle"}));
    // An owned background is read afresh from its file, yet is not offered again.
    EXPECT_EQ(ItemConfigFixture::IdsOf(bank.SortBackgroundArrayByFilter(false, true, true, false)),
              Ids{"moon"});
    EXPECT_EQ(ItemConfigFixture::IdsOf(bank.SortBackgroundArrayByFilter(true, false, false, false)),
              (Ids{"W1", "W2", "castle"}));
    // Nothing has been viewed, and the 3 matches the three owned backgrounds. The unowned moon is
    // free and adds nothing.
    EXPECT_EQ(bank.GetNumberNewBackground(nullptr), 3);
}

TEST_F(ResourcesBankShopTest, FirstWorldBackgroundIsListedButNotCountedBeforeItsMasksAreWon) {
    ResourcesBank& bank = Bank();
    // One of the first world's two masks is won, so that world is incomplete: its background is
    // listed as the first world's but not counted.
    Win(bank, {1, 0});
    EXPECT_EQ(bank.GetBkgCount(), 0);
    EXPECT_EQ(ItemConfigFixture::IdsOf(bank.GetAllMyBgs()), Ids{"W1"});
}

TEST_F(ResourcesBankShopTest, WithoutAProfileTheShopOffersNothing) {
    // Only the shop's masks and backgrounds depend on a profile. The worlds' masks and the effects
    // are still listed without one.
    connector->current = nullptr;
    ResourcesBank& bank = Bank();
    EXPECT_TRUE(bank.GetAllMaskShop().empty());
    EXPECT_TRUE(bank.GetAllBGShop().empty());
    EXPECT_EQ(ItemConfigFixture::IdsOf(bank.GetAllMasks()), (Ids{"a1", "a2", "b1"}));
    EXPECT_EQ(bank.GetAllFXShop().size(), 1u);
}

TEST_F(ResourcesBankShopTest, AllItemsAreMasksThenBackgroundsThenEffects) {
    ResourcesBank& bank = Bank();
    // Within each kind the worlds' items precede the shop's, in configured order. This list is
    // unfiltered: the quarnel mask keeps its place behind the dear one, and masks out of season
    // are included.
    EXPECT_EQ(ItemConfigFixture::IdsOf(bank.GetAllARItems()),
              (Ids{"a1", "a2", "b1", "dear", ResourcesBank::QuarnelMaskName, "offSeasonFree", "offSeasonPaid",
                   "inSeasonPaid", "W1", "W2", "castle", "moon", "sepia"}));
    EXPECT_EQ(bank.GetFxCount(), 1);
}

} // namespace
