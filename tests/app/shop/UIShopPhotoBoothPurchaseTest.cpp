// Trying items on and buying them with diamonds, over the real game save: the buy screen, the
// saved diamonds and items, the refusals and the buy screen's hide after a purchase.

#include "app/shop/UIShopPhotoBooth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/shop/ShopFixture.h"
#include "core/analytics/AnalyticsSendEvent.h"
#include "core/analytics/ICurrentProfileID.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "platform/analytics/ProductAnalyticsClient.h"
#include "platform/analytics/WebAnalyticsClient.h"

namespace {

using namespace Havlora;
using namespace Havlora::ShopFixture;

// Gives the no-profile id as the current profile, which is enough for the logging test: none of
// the lines it expects carries a profile id.
struct NoProfile : TovixCore::Analytics::ICurrentProfileID {
    std::string CurrentProfileIDOrDefault() const override { return NoProfileID; }
};

// The bank is made before the shop because the shop reads the saved diamonds as soon as it is
// shown. The helpers below look at two sides of a purchase: what the screen shows and what the
// bank holds as owned.
class UIShopPhotoBoothPurchaseTest : public ShopTest {
protected:
    void SetUp() override {
        MakeBank();
        MakeShop();
    }

    // Reads the label, not the save. SavedDiamonds gives the saved balance, so checking both tells
    // a label left behind from a wrong payment.
    std::string DiamondText() { return Shop().scoreDiamond.lock()->textComponent.lock()->text; }
    // The names are kept in a local so that begin and end belong to the same list, and the bank is
    // asked anew on each call, so a purchase made just before is seen.
    bool OwnsMask(const std::string& id) {
        const auto names = ResourcesBank::Instance()->GetUnlockedMaskNamesInShop();
        return std::find(names.begin(), names.end(), id) != names.end();
    }
    bool OwnsBackground(const std::string& id) {
        for (const auto& background : ResourcesBank::Instance()->GlobalUnlockedBackgroundInShop()) {
            if (background->ID() == id) {
                return true;
            }
        }
        return false;
    }
    bool BuyButtonShown() { return Shown(Shop().btBuyScreenBuy.lock()->Object().Handle()); }
    // The state in which an item can be paid for: buy button and lock picture shown, unlocked
    // picture hidden.
    void ExpectOffered() {
        EXPECT_TRUE(BuyScreenShown());
        EXPECT_TRUE(BuyButtonShown());
        EXPECT_TRUE(Shown(Shop().LockScreenBuy));
        EXPECT_FALSE(Shown(Shop().unlockScreenBuy));
    }
    // The state right after a purchase: the screen is still up, but without its button. It holds
    // only until the delayed hide, so call it before running many frames.
    void ExpectBought() {
        EXPECT_TRUE(BuyScreenShown());
        EXPECT_FALSE(BuyButtonShown());
        EXPECT_FALSE(Shown(Shop().LockScreenBuy));
        EXPECT_TRUE(Shown(Shop().unlockScreenBuy));
    }
    // The name of the first mask still alive under the face, or an empty string when there is
    // none. Destroyed children are skipped because an object taken off in this frame can still be
    // listed under its parent.
    std::string TriedMask() {
        const auto& children = Shop().maskParent.lock()->Children();
        for (const auto& child : children) {
            if (!child->IsDestroyed()) {
                return child->Name();
            }
        }
        return "";
    }
};

// Runs 3 mask states, 3 background states and both orders, 18 rounds in all. The order matters
// because each try updates the same buy screen: an owned background tried after a mask not owned
// must not hide the offer for that mask.
TEST_F(UIShopPhotoBoothPurchaseTest, TheBuyScreenShowsExactlyWhenATriedMaskOrBackgroundIsNotOwned) {
    using S = SelectedItemStatus;
    const auto castle = shop.Backgrounds()[0];
    for (const S mask : {S::NotSelected, S::Owned, S::NotOwned}) {
        for (const S background : {S::NotSelected, S::Owned, S::NotOwned}) {
            for (const bool maskFirst : {true, false}) {
                SCOPED_TRACE(std::to_string(static_cast<int>(mask)) + "/" +
                             std::to_string(static_cast<int>(background)) + (maskFirst ? " mask first" : ""));
                // A new showing of the screen forgets what was tried.
                shopObject->SetActive(false);
                shopObject->SetActive(true);
                ASSERT_FALSE(BuyScreenShown());
                // The last argument tells the shop whether the item is owned. NotSelected makes no
                // call at all, so the status has to keep the value it got when the screen was
                // shown again.
                const auto tryMask = [&] {
                    if (mask != S::NotSelected) {
                        Shop().DisplayMask(mask == S::Owned ? cheap : card, nullptr, mask == S::Owned);
                    }
                };
                const auto tryBackground = [&] {
                    if (background != S::NotSelected) {
                        // The same castle serves both states, so the status can only come from the
                        // argument and not from the item.
                        Shop().displayBackground(castle, nullptr, background == S::Owned);
                    }
                };
                if (maskFirst) {
                    tryMask();
                    tryBackground();
                } else {
                    tryBackground();
                    tryMask();
                }
                EXPECT_EQ(Shop().maskSelectedStatus, mask);
                EXPECT_EQ(Shop().backgroundSelectedStatus, background);
                EXPECT_EQ(BuyScreenShown(), mask == S::NotOwned || background == S::NotOwned);
            }
        }
    }
}

// The price is the edge of what can be paid: 60 diamonds for a mask at 60 must pass and leave 60 -
// 60 = 0.
TEST_F(UIShopPhotoBoothPurchaseTest, AMaskBoughtAtExactlyItsPriceLeavesNoDiamondAndShowsAsOwned) {
    EXPECT_EQ(DiamondText(), "100") << "read from the save when shown";
    // The balance is changed after the shop has been shown, so the label still reads 100 until the
    // purchase rewrites it to 0.
    SetDiamonds(card->price());
    ClickCell("card");
    EXPECT_EQ(TriedMask(), "card");
    EXPECT_FLOAT_EQ(Shop().maskParent.lock()->FindChild("card")->localScale.x, 1.1f);
    EXPECT_EQ(Shop().priceScreenBuy.lock()->text, "60");
    EXPECT_TRUE(Shown(CellOf("card").Object().FindChild("glow")->Handle()));
    ExpectOffered();

    Buy();
    EXPECT_EQ(SavedDiamonds(), 0);
    EXPECT_TRUE(OwnsMask("card"));
    EXPECT_EQ(DiamondText(), "0");
    ExpectBought();
    // Once bought, the mask no longer counts as a tried item that is not owned, though it stays on
    // the face. Opening the window would otherwise take it off.
    EXPECT_EQ(Shop().maskSelectedStatus, SelectedItemStatus::NotSelected);
    EXPECT_EQ(TriedMask(), "card") << "the bought mask stays on the face";
    EXPECT_EQ(Describe(CellOf("card")), "card owned +new");

    // With frames of 0.25 s, the ninth ends at 2.25 s, just before the hide at 2.3 s, and the
    // tenth at 2.5 s, just after it.
    engine.Run(9, frame); // 2.25 s
    EXPECT_TRUE(BuyScreenShown());
    engine.Tick(frame);
    EXPECT_FALSE(BuyScreenShown());
}

TEST_F(UIShopPhotoBoothPurchaseTest, ABackgroundBoughtAtExactlyItsPriceIsPaidAndUnlockedOnce) {
    SetDiamonds(80);
    // The second argument of Tab picks the button: false is the one shown while the tab is not
    // selected, true the one shown while it is.
    ASSERT_TRUE(Tab(1, false).Click());
    ClickCell("castle");
    EXPECT_EQ(shownBackground, "castle");
    EXPECT_EQ(Shop().priceScreenBuy.lock()->text, "80");
    ExpectOffered();

    Buy();
    EXPECT_EQ(SavedDiamonds(), 0);
    EXPECT_TRUE(OwnsBackground("castle"));
    EXPECT_EQ(DiamondText(), "0");
    ExpectBought();
    EXPECT_EQ(Shop().backgroundSelectedStatus, SelectedItemStatus::NotSelected);
    EXPECT_EQ(Describe(CellOf("castle")), "castle owned +new");
    // The list is read from the save itself because OwnsBackground stops at the first match and
    // would not notice the id being stored twice.
    GameData data = ResourcesBank::Instance()->LoadForCurrentProfile();
    const auto& owned = data.shopItems.front().AvailableBackgrounds;
    EXPECT_EQ(std::count(owned.begin(), owned.end(), "castle"), 1);
}

// One below the price on each tab, 59 for the mask and 79 for the background, so a purchase let
// through would leave -1.
TEST_F(UIShopPhotoBoothPurchaseTest, OneDiamondShortPlaysTheErrorAndChangesNothing) {
    struct Case {
        int tab;
        const char* id;
        std::int32_t price;
    };
    for (const Case& c : {Case{0, "card", 60}, Case{1, "castle", 80}}) {
        SCOPED_TRACE(c.id);
        SetDiamonds(c.price - 1);
        // Hiding and showing the screen drops what the round before tried, so the second case does
        // not start with the card still on offer.
        shopObject->SetActive(false);
        shopObject->SetActive(true);
        // The button for an unselected tab is hidden while that tab is current, so it is clicked
        // only on a real change: the card's case stays on tab 0 and the castle's moves to tab 1.
        if (c.tab != Shop().indexs.at(UIShopPhotoBooth::TabIndex)) {
            ASSERT_TRUE(Tab(c.tab, false).Click());
        }
        // A text the shop would not write itself. If the refusal refreshed the label, even with an
        // unchanged balance, this text would be gone.
        Shop().scoreDiamond.lock()->textComponent.lock()->text = "shown";
        ClickCell(c.id);
        // Puts the animator back first, so the Error state must come from this Buy and not from
        // the round before.
        buyAnimator->Play("Idle");
        Buy();
        EXPECT_EQ(buyAnimator->CurrentStateInfo().name, "Error");
        EXPECT_EQ(SavedDiamonds(), c.price - 1);
        EXPECT_FALSE(OwnsMask(c.id) || OwnsBackground(c.id));
        EXPECT_EQ(DiamondText(), "shown");
        ExpectOffered();
    }
}

TEST_F(UIShopPhotoBoothPurchaseTest, OfferingAnotherItemBringsTheBuyButtonBackAndCancelsTheHide) {
    SetDiamonds(500);
    ClickCell("card");
    Buy();
    ExpectBought();
    // Four frames are 1 s, so the hide started by the first purchase is still pending when the
    // next item is offered.
    engine.Run(4, frame);

    ClickCell("dear");
    ExpectOffered();
    EXPECT_EQ(Shop().priceScreenBuy.lock()->text, "150");
    // Twelve frames add 3 s, which makes 4 s since the first purchase. A hide that had not been
    // cancelled would have closed the new offer by now.
    engine.Run(12, frame); // well past the first purchase's 2.3 s
    ExpectOffered();
    Buy();
    EXPECT_EQ(SavedDiamonds(), 500 - 60 - 150);
    EXPECT_TRUE(OwnsMask("dear"));
}

// Shows both sides of the rule in one run: the card and the castle, not owned, are taken off,
// while the owned cheap mask outlasts the change of tab and the window opening again.
TEST_F(UIShopPhotoBoothPurchaseTest, OpeningTheWindowTakesOffOnlyTriedItemsNotOwned) {
    ClickCell("card");
    ASSERT_EQ(TriedMask(), "card");
    ASSERT_TRUE(Tab(0, true).Click()); // opens the window
    engine.Tick(frame);
    EXPECT_EQ(TriedMask(), "");
    EXPECT_EQ(Shop().maskSelectedStatus, SelectedItemStatus::NotSelected);
    EXPECT_FALSE(BuyScreenShown());

    ClickCell("cheap");
    ASSERT_TRUE(Tab(1, false).Click());
    ClickCell("castle");
    ASSERT_EQ(shownBackground, "castle");
    ASSERT_TRUE(Tab(1, true).Click());
    engine.Tick(frame);
    EXPECT_EQ(TriedMask(), "cheap") << "an owned mask stays";
    EXPECT_EQ(shownBackground, "default");
    EXPECT_EQ(Shop().backgroundSelectedStatus, SelectedItemStatus::NotSelected);
}

// Both effect cells carry the same name, so they are picked by their place in the grid and not by
// an id.
TEST_F(UIShopPhotoBoothPurchaseTest, AnEffectIsPutOnTheCameraPictureAndNeverOffersTheBuyScreen) {
    auto sepia = std::make_shared<engine::Material>(std::make_shared<const engine::Shader>("Sepia"));
    Shop().CameraEffect.lock()->effects = {sepia};
    ASSERT_TRUE(Tab(2, false).Click());
    auto image = Shop().CameraEffect.lock()->Object().GetComponent<engine::RawImage>();
    ClickCell(*Cells().at(0));
    // Compared by pointer: the camera's own Sepia material is used, not a copy. The camera's list
    // holds no Stars material, so for the second cell only the shader's name can be checked.
    EXPECT_EQ(image->material, sepia);
    ClickCell(*Cells().at(1));
    ASSERT_TRUE(image->material);
    EXPECT_EQ(image->material->GetShader()->Name(), "Stars");
    EXPECT_FALSE(BuyScreenShown());
    EXPECT_FALSE(Shown(Cells().at(0)->Object().FindChild("glow")->Handle()));
    EXPECT_TRUE(Shown(Cells().at(1)->Object().FindChild("glow")->Handle()));
}

TEST_F(UIShopPhotoBoothPurchaseTest, TabsPreviewsAndPurchasesAreLogged) {
    auto& front = engine.CreateObject(::AnalyticsSendEvent::ObjectName).AddComponent<::AnalyticsSendEvent>();
    front.InjectBindings(std::make_shared<platform::ProductAnalyticsClient>(), std::make_shared<NoProfile>());
    auto& web = engine.CreateObject("GoogleAnalytics").AddComponent<platform::WebAnalyticsClient>();
    // The analytics are handed over after the shop was first shown, so nothing from that showing
    // is in the log.
    Shop().analytics = front.WeakFromThis<::AnalyticsSendEvent>();
    // Both counters live outside the lambda and are moved on by it, so each call returns only what
    // is new.
    std::size_t events = 0;
    std::size_t screens = 0;
    // The events, then the screen views, logged since the last call.
    const auto logged = [&] {
        std::vector<std::string> lines;
        // Events are listed before screen views whatever their real order, so the lists below fix
        // the order within each kind but not between the two.
        for (; events < web.EventHits().size(); ++events) {
            const auto& hit = web.EventHits()[events];
            lines.push_back(hit.category + " " + hit.action + (hit.label ? " " + *hit.label : ""));
        }
        for (; screens < web.ScreenHits().size(); ++screens) {
            lines.push_back("screen " + web.ScreenHits()[screens].screenName);
        }
        return lines;
    };

    // A tab change sends its event, then opens the window, which sends it again.
    ASSERT_TRUE(Tab(1, false).Click());
    EXPECT_EQ(logged(),
              (std::vector<std::string>{"navigationEvent Shop_backgrounds",
                                        "navigationEvent Shop_backgrounds", "screen TreasureChest"}));
    ASSERT_TRUE(Tab(0, false).Click());
    // Drops what the return to the masks tab logged. The Shop_masks event expected below is
    // therefore a further one, sent while trying or buying the card.
    logged();
    ClickCell("card");
    Buy();
    EXPECT_EQ(logged(), (std::vector<std::string>{"navigationEvent Shop_masks", "Shop_preview card maskID",
                                                  "Shop_Purchase card item", "screen Shop"}));
}

// A remote child whose backend takes no save: the purchase is refused and nothing is spent.
class FailingSaveTest : public ShopTest {
protected:
    // Keeps the last accepted save in memory, so a fetch returns what was stored.
    class Backend final : public Detail::IExternalAppDataBackend {
    public:
        void SaveExternalAppData(const std::string& data, const std::shared_ptr<Profile>&) override {
            // Throws before the document is replaced, so a refused save leaves the earlier one
            // readable.
            if (refuse) {
                throw std::runtime_error("backend unreachable");
            }
            document = data;
        }
        std::string FetchExternalAppData(const std::shared_ptr<Profile>&) override { return document; }

        std::string document;
        bool refuse = false;
    };

    // The test keeps its own pointer so that it can switch the refusal on after the store has
    // taken the backend.
    std::shared_ptr<Backend> remote = std::make_shared<Backend>();
};

TEST_F(FailingSaveTest, AFailedSaveSpendsNothingAndShowsTheRefusal) {
    // The store and the remote child have to be in place before the bank is made, so that the bank
    // works on this backend from the start.
    appData = std::make_shared<ExternalAppDataStore<GameProgress>>(remote);
    connector->current = Child(7);
    connector->list = ProfileList{connector->current};
    MakeBank();
    MakeShop();
    for (const int tab : {0, 1}) {
        if (tab == 1) {
            ASSERT_TRUE(Tab(1, false).Click());
        }
        const char* id = tab == 0 ? "card" : "castle";
        SCOPED_TRACE(id);
        ClickCell(id);
        // Refuses only during Buy; the saves made while trying items or changing tabs go through.
        remote->refuse = true;
        Buy();
        remote->refuse = false;
        EXPECT_EQ(buyAnimator->CurrentStateInfo().name, "Error");
        EXPECT_EQ(SavedDiamonds(), startDiamonds);
        EXPECT_TRUE(BuyScreenShown());
        EXPECT_FALSE(Shown(Shop().unlockScreenBuy));
        EXPECT_TRUE(Shown(Shop().btBuyScreenBuy.lock()->Object().Handle()));
        // The cell still carries its price, 60 or 80, so the item remains on sale and was not
        // marked as owned.
        EXPECT_EQ(Describe(CellOf(id)), std::string(id) + (tab == 0 ? " 60 +new" : " 80 +new"));
    }
}

} // namespace
