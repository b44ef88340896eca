// The first-purchase guide over the real game save: the home, shop and purchase steps, the
// switching of every other button and the per-profile flags.

#include "app/shop/UIDisplayFirstShoptItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/shop/UIShopPhotoBooth.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/progress/ResourcesBankFixture.h"
#include "game/session/GameDataManager.h"
#include "game/stores/ProfilePersistentDataManager.h"

namespace {

using namespace Havlora;
using namespace Havlora::ResourcesBankFixture;

// The tests build a small menu scene, run guide components on it and check which buttons work,
// what the panel shows and what the profile remembers. The steps are linked by flags in the
// profile's preferences: the home step marks the shop step as due, and the shop step clears that
// mark when it runs. While a step is open, the buttons other than its usable one are off, and
// closing it restores the state they had before. Guides in one test share the save, the flags and
// the buttons, so what one leaves behind reaches the next. Time moves only when a test ticks the
// engine.
constexpr float frame = 0.1f;
// Given to the game config below, so the diamond amounts in the tests follow from this one value.
constexpr int threshold = 50;

std::shared_ptr<const engine::AnimatorController> PanelAnimation() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->states.push_back({"open", engine::AnimationClip{"open", 1.0f, true, {}}});
    // The closing test looks for this state by name, so the name must match the one the guide
    // plays.
    controller->states.push_back({"close", engine::AnimationClip{"close", 1.0f, false, {}}});
    return controller;
}

// The catalogue's fill, as far as the guide sees it: the first mask's price button.
class FilledShop : public UIShopPhotoBooth {
public:
    // Replaces the real fill, so no grid is built: it counts the call and publishes the price
    // button through firstMask, where the shop step finds its usable button.
    void reloadContent() override {
        ++reloads;
        firstMask = cellPrice;
    }

    // Left empty, it makes the fill publish no first mask, as in a shop with nothing to sell.
    engine::ObjectHandle cellPrice;
    int reloads = 0;
};

// A menu scene: a home screen with its shop button, a play button, a settings button switched
// off, a button on a hidden object and a shop badge; a shop screen with its grid, one mask cell
// and the selected masks tab; and a guide per screen.
class UIDisplayFirstShoptItemTest : public BankTest {
protected:
    UIDisplayFirstShoptItemTest() {
        connector->current = Child(Profile::LocalProfileID);
        connector->list = ProfileList{connector->current};
        Make(ItemConfigFixture::ThreeWorlds(), ItemConfigFixture::Content({"m1", "m2"}));
        engine.CreateObject("GameDataManager")
            .AddComponent<GameDataManager>(TovixGameConfig{10, 120, threshold});

        auto& home = engine.CreateObject("Home");
        shopButton = &Button(home, "ShopButton");
        playButton = &Button(home, "Play");
        settingsButton = &Button(home, "Settings");
        settingsButton->SetEnabled(false);
        auto& drawer = home.CreateChild("Drawer");
        // The button below sits on an inactive object, so the tests also cover buttons that a
        // search limited to active objects would miss.
        drawer.SetActive(false);
        hiddenButton = &Button(drawer, "Help");
        badge = &home.CreateChild("ShopBadge");

        auto& shopScreen = engine.CreateObject("ShopScreen");
        auto& grid = shopScreen.CreateChild("Grid");
        scroll = &grid.AddComponent<engine::ScrollRect>();
        cell = &grid.CreateChild("Content").CreateChild("Cell0");
        priceButton = &Button(*cell, "Price");
        masksTab = &Button(shopScreen, "MasksTabOn");
        tabClicks = masksTab->onClick.Add([this] { ++masksTabClicks; });
        // The screen is off while the shop component gets its fields, so its first enabling
        // already finds the grid, the tab and the price button.
        shopScreen.SetActive(false);
        shop = &shopScreen.AddComponent<FilledShop>();
        shop->ScollItem = scroll->WeakFromThis<engine::ScrollRect>();
        // The only tab button, at index 0; the shop step clicks this one when it returns to the
        // masks.
        shop->tabButtonOn = {masksTab->WeakFromThis<engine::Button>()};
        shop->cellPrice = priceButton->Object().Handle();
        shopScreen.SetActive(true);
        // Shown, the shop fills its grid once: count the guide's fills only.
        shop->reloads = 0;
    }

    // Creates a child with a button. Inside the fixture the bare name means this helper, so the
    // type is written engine::Button.
    static engine::Button& Button(engine::SceneObject& parent, const char* name) {
        return parent.CreateChild(name).AddComponent<engine::Button>();
    }

    // A guide on its own object, enabled once its fields are set.
    UIDisplayFirstShoptItem& Guide(const char* name, engine::Button* exception = nullptr) {
        auto& object = engine.CreateObject(name);
        object.SetActive(false);
        auto& panel = object.CreateChild("Panel");
        panel.AddComponent<engine::Animator>(PanelAnimation());
        auto& guide = object.AddComponent<UIDisplayFirstShoptItem>();
        guide.panel = panel.Handle();
        guide.ObjectsToHide = {badge->Handle()};
        // A plain child takes the place of the real highlight. The shop step test searches for it
        // by this name after closing.
        guide.highlightTemplate = [](engine::SceneObject& parent) -> engine::SceneObject& {
            return parent.CreateChild("Highlight");
        };
        guide.Shop = shop->WeakFromThis<UIShopPhotoBooth>();
        if (exception != nullptr) {
            guide.buttonExeption = exception->WeakFromThis<engine::Button>();
        }
        object.SetActive(true);
        return guide;
    }

    // Reads the panel's own flag, whatever the state of its parents. The panel must still exist.
    static bool PanelShown(const UIDisplayFirstShoptItem& guide) { return guide.panel.lock()->ActiveSelf(); }

    // Loads the whole save and changes one field, so masks and progress already stored are kept.
    void SetDiamonds(std::int32_t diamonds) {
        GameData data = ResourcesBank::Instance()->LoadForCurrentProfile();
        data.SoftCurrency = diamonds;
        ResourcesBank::Instance()->SaveForCurrentProfile(data);
    }

    // The buttons a home step must switch off: all of the scene's buttons but the shop button. The
    // price button is among them, so the list does not fit steps where that one is usable.
    std::vector<engine::Button*> OtherButtons() const {
        return {playButton, settingsButton, hiddenButton, priceButton, masksTab};
    }

    engine::Button* shopButton = nullptr;
    engine::Button* playButton = nullptr;
    engine::Button* settingsButton = nullptr;
    engine::Button* hiddenButton = nullptr;
    engine::Button* priceButton = nullptr;
    engine::Button* masksTab = nullptr;
    engine::SceneObject* badge = nullptr;
    engine::SceneObject* cell = nullptr;
    engine::ScrollRect* scroll = nullptr;
    FilledShop* shop = nullptr;
    engine::CallbackKey tabClicks;
    int masksTabClicks = 0;
};

TEST_F(UIDisplayFirstShoptItemTest, TheHomeStepIsDueFromTheThresholdOnlyWithoutAShopMaskAndOnce) {
    struct Case {
        const char* name;
        int diamonds;
        bool ownsShopMask;
        bool alreadyStarted;
        bool shown;
    };
    // The threshold counts as enough: 50 diamonds open the guide and 49 do not. The last two cases
    // hold 500, so a lack of diamonds cannot be what keeps the panel closed.
    const std::vector<Case> cases{
        {"exactly the threshold", threshold, false, false, true},
        {"one below", threshold - 1, false, false, false},
        {"a shop mask owned", 10 * threshold, true, false, false},
        {"already started", 10 * threshold, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetDiamonds(c.diamonds);
        if (c.ownsShopMask) {
            ResourcesBank::Instance()->UnlockMaskShop(Mask("m1", 30));
        }
        auto& guide = Guide(c.name, shopButton);
        if (c.alreadyStarted) {
            guide.profilePrefs().SetAlreadyDisplayFirstShoptItem(guide.profileID, 1);
        }
        // Makes sure the guide read this case's amount, since the step decides on its own copy and
        // not on the save.
        ASSERT_EQ(guide.diamond, c.diamonds);
        guide.OpenTutoInHome();

        EXPECT_EQ(PanelShown(guide), c.shown);
        // The shop step becomes due only if the home step was really shown.
        EXPECT_EQ(guide.profilePrefs().GetMustDisplayFirstItemInShop(guide.profileID), c.shown ? 1 : 0);
        EXPECT_EQ(guide.profilePrefs().GetAlreadyDisplayFirstShoptItem(guide.profileID) != 0,
                  c.shown || c.alreadyStarted);
        EXPECT_EQ(playButton->Enabled(), !c.shown);
        EXPECT_TRUE(shopButton->Enabled());
        // The cases share one save and one scene. Without these resets, the first case would leave
        // the guide marked as started and the buttons off, and the next ones would fail for that
        // reason.
        guide.profilePrefs().SetMustDisplayFirstItemInShop(guide.profileID, 0);
        guide.profilePrefs().SetAlreadyDisplayFirstShoptItem(guide.profileID, 0);
        guide.InteractableAllButtons(true);
    }
}

TEST_F(UIDisplayFirstShoptItemTest, EveryOtherButtonGoesOffAndOnlyThoseOnBeforeComeBack) {
    SetDiamonds(threshold);
    auto& guide = Guide("HomeGuide", shopButton);
    guide.OpenTutoInHome();
    ASSERT_TRUE(PanelShown(guide));
    for (engine::Button* button : OtherButtons()) {
        EXPECT_FALSE(button->Enabled()) << button->Object().Name();
    }
    // Click returns whether the button took the press, so the pair shows that the usable button
    // still works and a switched-off one refuses.
    EXPECT_TRUE(shopButton->Click());
    EXPECT_FALSE(playButton->Click());

    // The closing animation starts at once, while the buttons are checked a frame later and the
    // panel goes off later still.
    guide.CloseShopPopup();
    EXPECT_EQ(guide.panel.lock()->GetComponent<engine::Animator>()->CurrentStateInfo().name, "close");
    engine.Tick(frame);
    for (engine::Button* button : {playButton, hiddenButton, priceButton, masksTab, shopButton}) {
        EXPECT_TRUE(button->Enabled()) << button->Object().Name();
    }
    EXPECT_FALSE(settingsButton->Enabled()) << "it was off before the guide";
    // The list of buttons found off must be empty after closing, or the next step would start with
    // old entries.
    EXPECT_TRUE(guide.ButtonAlreadyOff.empty());

    // One frame has already passed, so 13 more make 1.4 s and the panel is still there; 2 more
    // make 1.6 s, past the delay.
    engine.Run(13, frame);
    EXPECT_TRUE(PanelShown(guide)) << "the panel closes 1.5 s later";
    engine.Run(2, frame);
    EXPECT_FALSE(PanelShown(guide));
}

TEST_F(UIDisplayFirstShoptItemTest, TheUsableButtonCarriesTheHandlerOnceUntilItsClick) {
    auto& guide = Guide("HomeGuide", shopButton);
    auto& guideGraphic = shopButton->Object().AddComponent<engine::Image>();
    auto& usualGraphic = shopButton->Object().CreateChild("Frame").AddComponent<engine::Image>();
    guide.TargetButtonExeption = guideGraphic.WeakFromThis<engine::Component>();
    guide.TargetButtonExeptionTemp = usualGraphic.WeakFromThis<engine::Component>();
    int clicks = 0;
    auto clicked = guide.OnClickButtonExeption.Connect([&] { ++clicks; });
    // Counts are compared with this value, so handlers the button had before the guide do not
    // matter.
    const std::size_t before = shopButton->onClick.Count();

    guide.SetExeptionButton();
    // The second call must not add a second handler, or one press would be reported twice.
    guide.SetExeptionButton();
    EXPECT_EQ(shopButton->onClick.Count(), before + 1);
    EXPECT_EQ(shopButton->targetGraphic.lock().get(), &guideGraphic);

    // The click does three things: it reports to the listener, gives the button its usual graphic
    // back and removes the handler. The second click below therefore leaves the count at 1.
    shopButton->Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(shopButton->targetGraphic.lock().get(), &usualGraphic);
    EXPECT_EQ(shopButton->onClick.Count(), before);
    shopButton->Click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIDisplayFirstShoptItemTest, TheHandlerLeavesTheButtonWithTheGuideOrForTheNextUsableButton) {
    const std::size_t before = shopButton->onClick.Count();
    auto& guide = Guide("HomeGuide", shopButton);
    guide.SetExeptionButton();
    // The next step makes another button the usable one: the first no longer calls the guide.
    guide.buttonExeption = playButton->WeakFromThis<engine::Button>();
    guide.SetExeptionButton();
    EXPECT_EQ(shopButton->onClick.Count(), before);
    EXPECT_EQ(playButton->onClick.Count(), 1u);

    // Destruction takes effect with the next tick. The handler has to go with the guide, or a
    // later press would call into an object that is gone.
    engine.Destroy(guide.Object());
    engine.Tick(frame);
    EXPECT_EQ(playButton->onClick.Count(), 0u) << "the button outlives the guide";
}

TEST_F(UIDisplayFirstShoptItemTest, TheShopStepPointsAtTheFirstMaskOnceAfterTheHomeStep) {
    SetDiamonds(threshold);
    auto& home = Guide("HomeGuide", shopButton);
    // Sets the flag the shop step needs; without it, OpenTutoInShop would show nothing.
    home.OpenTutoInHome();
    shopButton->Click();
    home.CloseShopPopup();
    engine.Tick(frame);

    // The shop is left on another tab, with a filter and the owned items hidden, so the checks
    // below prove that the guide resets each of these.
    shop->indexs = {{UIShopPhotoBooth::TabIndex, 2}, {UIShopPhotoBooth::FilterIndex, 1}};
    shop->shouldDisplayOwnedItems = false;
    auto& inShop = Guide("ShopGuide");
    inShop.OpenTutoInShop();

    EXPECT_EQ(inShop.profilePrefs().GetMustDisplayFirstItemInShop(inShop.profileID), 0);
    EXPECT_EQ(shop->indexs.at(UIShopPhotoBooth::TabIndex), 0);
    EXPECT_EQ(shop->indexs.at(UIShopPhotoBooth::FilterIndex), -1);
    EXPECT_TRUE(shop->shouldDisplayOwnedItems);
    EXPECT_EQ(shop->reloads, 1);
    // The tab is clicked while it is still on: a button switched off refuses clicks, and a few
    // lines below this one is off.
    EXPECT_EQ(masksTabClicks, 1);
    EXPECT_EQ(inShop.buttonExeption.lock().get(), priceButton);
    EXPECT_TRUE(PanelShown(inShop));
    EXPECT_TRUE(priceButton->Enabled());
    EXPECT_FALSE(masksTab->Enabled());
    EXPECT_FALSE(scroll->Enabled()) << "the grid cannot scroll";
    // Keeps the highlight object alive in the test, so it can still be asked whether it was
    // destroyed after the guide has let it go.
    auto highlight = inShop.maskButtonExeption.lock();
    ASSERT_TRUE(highlight);
    // The highlight hangs on the whole cell, not on the price button, and sits 60 units below the
    // cell's origin.
    EXPECT_EQ(highlight->Parent(), cell);
    EXPECT_FLOAT_EQ(highlight->LocalPosition().y, -60);

    inShop.CloseShopPopup();
    engine.Tick(frame);
    EXPECT_TRUE(scroll->Enabled());
    EXPECT_TRUE(masksTab->Enabled());
    EXPECT_TRUE(highlight->IsDestroyed() || cell->FindChild("Highlight") == nullptr);
    // 2 s, longer than the 1.5 s the panel needs to close, so a panel seen below could only come
    // from the second opening.
    engine.Run(20, frame);

    // The second opening of the shop runs no guide.
    inShop.OpenTutoInShop();
    EXPECT_FALSE(PanelShown(inShop));
    EXPECT_EQ(shop->reloads, 1);
    EXPECT_EQ(masksTabClicks, 1);
    EXPECT_TRUE(masksTab->Enabled());
}

TEST_F(UIDisplayFirstShoptItemTest, WithoutAMaskOnSaleTheShopStepLeavesTheButtonsOn) {
    shop->cellPrice.reset();
    auto& inShop = Guide("ShopGuide");
    // Marks the step as due without a home step, so the missing mask is the only reason for the
    // panel to stay closed.
    inShop.profilePrefs().SetMustDisplayFirstItemInShop(inShop.profileID, 1);
    inShop.OpenTutoInShop();
    EXPECT_FALSE(PanelShown(inShop));
    // With no button to point at, switching the others off would leave the player nothing to
    // press. The settings button is skipped because the scene starts with it off.
    for (engine::Button* button : OtherButtons()) {
        if (button != settingsButton) {
            EXPECT_TRUE(button->Enabled()) << button->Object().Name();
        }
    }
}

TEST_F(UIDisplayFirstShoptItemTest, ThePurchaseStepHighlightsTheBuyButton) {
    // The usable button is given here, and neither diamonds nor flags are set: the purchase step
    // opens without them.
    auto& buy = Guide("BuyGuide", priceButton);
    buy.OpenTutoInShopBuy();
    EXPECT_TRUE(PanelShown(buy));
    EXPECT_TRUE(priceButton->Enabled());
    EXPECT_FALSE(playButton->Enabled());
    ASSERT_TRUE(buy.maskButtonExeption.lock());
    // Unlike in the shop step, the highlight hangs on the button itself.
    EXPECT_EQ(buy.maskButtonExeption.lock()->Parent(), &priceButton->Object());
}

TEST_F(UIDisplayFirstShoptItemTest, TheShopBadgeShowsFromTheThresholdOrOnceTheGuideStarted) {
    struct Case {
        int diamonds;
        bool alreadyStarted;
        bool shown;
    };
    for (const Case& c :
         {Case{threshold - 1, false, false}, Case{threshold, false, true}, Case{0, true, true}}) {
        SetDiamonds(c.diamonds);
        auto& guide = Guide("Guide");
        guide.profilePrefs().SetAlreadyDisplayFirstShoptItem(guide.profileID, c.alreadyStarted ? 1 : 0);
        // The flag was written after the guide had been enabled, so it is switched off and on
        // again to make it decide about the badge with the new value.
        guide.SetEnabled(false);
        guide.SetEnabled(true);
        EXPECT_EQ(badge->ActiveSelf(), c.shown) << c.diamonds << " " << c.alreadyStarted;
    }
}

} // namespace
