/*
 * Provides the base class and helpers for tests of the photo booth shop, building the screen by
 * hand out of scene objects in place of a stored layout. A test first calls MakeBank for the save,
 * then MakeShop for the screen, and then taps through Select, ClickCell and Buy. It reads results
 * back as short strings, such as those from Grid, or from the saved diamonds. The helpers that
 * look at the screen go through shopObject, which MakeShop sets, so they need that call before
 * them.
 */
#pragma once

// A shop screen over the real game save, on a fixed day: two worlds (a1 won, a2 and b1 not), a
// shop of masks and backgrounds at several prices and seasons, two effects, and 100 diamonds.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/shop/UIShopItem.h"
#include "app/shop/UIShopPhotoBooth.h"
#include "app/shop/UITotalScoreView.h"
#include "bridge/camera/CameraEffectsManager.h"
#include "core/localization/LocalizedTextItem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/progress/ResourcesBankFixture.h"

namespace Havlora::ShopFixture {

using namespace Havlora::ResourcesBankFixture;
using namespace std::chrono_literals;
using Ids = std::vector<std::string>;

// Builds a controller with one state per name, each with a clip of the same name, plus the listed
// bool parameters. The clips carry no content; the tests need just the state and parameter names
// to exist.
inline std::shared_ptr<const engine::AnimatorController> Animation(std::vector<std::string> states,
                                                                   std::vector<std::string> bools = {}) {
    auto controller = std::make_shared<engine::AnimatorController>();
    for (const auto& name : states) {
        controller->states.push_back({name, engine::AnimationClip{name, 1.0f, false, {}}});
    }
    for (const auto& name : bools) {
        controller->parameters.push_back({name, engine::AnimatorParameterType::Bool});
    }
    return controller;
}

// The members at the bottom hold the content; they are initialised before the constructor body
// runs, so MakeBank can hand them to the bank.
class ShopTest : public BankTest {
protected:
    static constexpr float frame = 0.25f;
    static constexpr std::int32_t startDiamonds = 100;

    ShopTest() {
        // 15 March lies inside the 10/03 to 20/03 season of the xmas and quarnel masks. Moving
        // this date out of that range changes which items are in season.
        engine.GetWallClock().StartAt(
            engine::WallClock::LocalTime{std::chrono::local_days{2026y / std::chrono::March / 15} + 10h});
        connector->current = Child(Profile::LocalProfileID);
        connector->list = ProfileList{connector->current};
        // Backgrounds are written for both worlds as well as for the two shop items, whose values
        // 80 and 0 match the prices in the content below.
        for (const auto& id : {"W1", "W2"}) {
            WriteBackground(id);
        }
        WriteBackground("castle", 80);
        WriteBackground("moon", 0);
        auto& cameraObject = engine.CreateObject("Camera");
        // The tag marks this camera as the main one, which is how the engine tells it from others.
        cameraObject.SetTag(std::string(engine::Camera::kMainCameraTag));
        camera = &cameraObject.AddComponent<engine::Camera>();
    }

    // The bank over the content, then the save: a1 won, cheap bought, 100 diamonds.
    ResourcesBank& MakeBank() {
        // The bank comes first because the steps after it work on its save. The diamonds are set
        // last, so the balance is 100 whatever winning a mask or unlocking one did to it.
        ResourcesBank& bank = Make(worlds, shop);
        Win(bank, {1, 0});
        bank.UnlockMaskShop(cheap);
        SetDiamonds(startDiamonds);
        return bank;
    }

    // Goes through the bank's shared instance, so a bank has to exist. It loads the save, changes
    // the one field and saves it whole, keeping masks and progress.
    void SetDiamonds(std::int32_t diamonds) {
        GameData data = ResourcesBank::Instance()->LoadForCurrentProfile();
        data.SoftCurrency = diamonds;
        ResourcesBank::Instance()->SaveForCurrentProfile(data);
    }
    std::int32_t SavedDiamonds() { return ResourcesBank::Instance()->LoadForCurrentProfile().SoftCurrency; }
    // The status is kept per profile, so the answer is for the child who is current at the time of
    // the call.
    NotifStatus Seen(const std::string& id) {
        return profileData->GetShopItemNotificationStatus(id, Profile::GetID(connector->current));
    }

    static engine::Button& MakeButton(engine::SceneObject& parent, const std::string& name) {
        return parent.CreateChild(name).AddComponent<engine::Button>();
    }

    // A cell: its buttons and marks under one root, as the template holds them.
    static engine::SceneObject& Cell(engine::SceneObject& parent) {
        auto& root = parent.CreateChild("Cell");
        root.AddComponent<engine::RectTransform>();
        auto& cell = root.AddComponent<UIShopItem>();
        // The glow and the shadow start switched off, so a cell does not look chosen before
        // something selects it.
        root.CreateChild("glow").SetActive(false);
        root.CreateChild("item").AddComponent<engine::Shadow>().SetEnabled(false);
        auto& alert = root.CreateChild("newAlert");
        auto& price = MakeButton(root, "Price");
        // The price text sits on the same object as the price button, so hiding that object takes
        // away the price and the tap together.
        cell.priceObject = price.Object().Handle();
        cell.priceText = price.Object().AddComponent<engine::Text>().WeakFromThis<engine::Text>();
        cell.soldObject = MakeButton(root, "Sold").Object().Handle();
        cell.lockObject = root.CreateChild("Lock").Handle();
        cell.itemImage =
            root.CreateChild("Image").AddComponent<engine::RawImage>().WeakFromThis<engine::RawImage>();
        cell.newAlert = alert.Handle();
        return root;
    }

    template <class T>
    static engine::ComponentHandle<T> HandleOf(T& component) {
        // The word template is needed because the type of component depends on T; without it the
        // compiler would read the < as a comparison.
        return component.template WeakFromThis<T>();
    }

    // The screen, woken once its fields are set; shown unless told otherwise.
    UIShopPhotoBooth& MakeShop(float aspect = 0.6f, bool shown = true) {
        // The aspect is set on the camera before the screen is built, so a layout that depends on
        // it sees the wanted value from the start.
        camera->SetAspect(aspect);
        auto& screen = engine.CreateObject("Shop_new");
        screen.SetActive(false);
        screen.AddComponent<engine::Animator>(Animation({"stand"}, {"openWindow"}));
        auto& booth = screen.AddComponent<UIShopPhotoBooth>();
        booth.InjectBindings(profileData);

        auto& scrollObject = screen.CreateChild("Scroll");
        auto& scroll = scrollObject.AddComponent<engine::ScrollRect>();
        auto& content = scrollObject.CreateChild("Content");
        // The cells go under this content object, and Cells reads them back from there through the
        // same handle.
        scroll.content = HandleOf(content.AddComponent<engine::RectTransform>());
        grid = &content.AddComponent<engine::GridLayoutGroup>();
        booth.ScollItem = HandleOf(scroll);
        booth.itemShopTemplate = [](engine::SceneObject& parent) -> engine::SceneObject& {
            return Cell(parent);
        };

        // The on and off buttons of a tab or filter share an index across their two lists. Tab and
        // Filter rely on that, as does the filter's sprite, so the lists must grow together.
        for (int i = 0; i < 3; ++i) {
            booth.tabButtonOff.push_back(HandleOf(MakeButton(screen, "TabOff" + std::to_string(i))));
            booth.tabButtonOn.push_back(HandleOf(MakeButton(screen, "TabOn" + std::to_string(i))));
            booth.filterButtonOff.push_back(HandleOf(MakeButton(screen, "FilterOff" + std::to_string(i))));
            booth.filterButtonOn.push_back(HandleOf(MakeButton(screen, "FilterOn" + std::to_string(i))));
            booth.filter_drap.push_back(std::make_shared<const engine::Sprite>("drap" + std::to_string(i)));
        }
        booth.drap = HandleOf(screen.CreateChild("Drap").AddComponent<engine::Image>());
        booth.drap_off = std::make_shared<const engine::Sprite>("drap_off");

        auto& buyScreen = screen.CreateChild("BuyScreen");
        booth.BuyScreen = buyScreen.Handle();
        auto& buy = MakeButton(buyScreen, "Buy");
        // The buy button has its own animator with an Error state, kept in buyAnimator so a test
        // can see which state it is in.
        buyAnimator = &buy.Object().AddComponent<engine::Animator>(Animation({"Idle", "Error"}));
        booth.btBuyScreenBuy = HandleOf(buy);
        booth.priceScreenBuy = HandleOf(buyScreen.CreateChild("Price").AddComponent<engine::Text>());
        booth.LockScreenBuy = buyScreen.CreateChild("Locked").Handle();
        booth.unlockScreenBuy = buyScreen.CreateChild("Unlocked").Handle();

        auto& diamonds = screen.CreateChild("Diamonds");
        auto& view = diamonds.AddComponent<UITotalScoreView>();
        view.textComponent = HandleOf(diamonds.AddComponent<engine::Text>());
        booth.scoreDiamond = HandleOf(view);

        auto& noText = screen.CreateChild("NoNew");
        booth.noNewText = HandleOf(noText.AddComponent<engine::Text>());
        noText.AddComponent<LocalizedTextItem>();

        // A badge is a named object with the count text as its child. The handle points to the
        // text, so showing or hiding the badge means switching the parent, which is what
        // BadgeShown looks at.
        auto badge = [&](const char* name) {
            return HandleOf(screen.CreateChild(name).CreateChild("Count").AddComponent<engine::Text>());
        };
        booth.notifNewMasks = badge("MasksBadge");
        booth.notifNewBkg = badge("BackgroundsBadge");
        booth.notifFx = badge("FxBadge");

        booth.maskParent = screen.CreateChild("Face").Handle();
        auto& cameraImage = screen.CreateChild("CameraImage");
        cameraImage.AddComponent<engine::RawImage>();
        booth.CameraEffect = HandleOf(cameraImage.AddComponent<CameraEffectsManager>());
        // Background changes are recorded by name and not drawn: shownBackground holds the last id
        // asked for, or "default" after a reset.
        booth.changeBackgroundByName = [this](const std::string& id) { shownBackground = id; };
        booth.SetDefaultBackground = [this] { shownBackground = "default"; };

        booth.left_cog =
            HandleOf(screen.CreateChild("LeftCog").AddComponent<engine::Animator>(Animation({"anim_cogs"})));
        booth.right_cog =
            HandleOf(screen.CreateChild("RightCog").AddComponent<engine::Animator>(Animation({"anim_cogs"})));
        booth.WheelAudioSource = HandleOf(screen.CreateChild("Wheel").AddComponent<engine::AudioSource>());

        shopObject = &screen;
        // Waking happens here, so shopObject is set just before it and already answers while the
        // screen starts.
        screen.SetActive(shown);
        return booth;
    }

    UIShopPhotoBooth& Shop() { return *shopObject->GetComponent<UIShopPhotoBooth>(); }
    // The on flag picks which of the two buttons at this index is returned, not whether the tab is
    // selected.
    engine::Button& Tab(int index, bool on) {
        return *(on ? Shop().tabButtonOn : Shop().tabButtonOff)[index].lock();
    }
    engine::Button& Filter(int index, bool on) {
        return *(on ? Shop().filterButtonOn : Shop().filterButtonOff)[index].lock();
    }
    // Taps the shop over to `tab` and `filter` (-1: none) with its buttons; false when a tap went
    // unheard.
    bool Select(int tab, int filter) {
        // A tab that is already selected is not tapped again, so Select can be called with the
        // current tab and just change the filter.
        if (Shop().indexs.at(UIShopPhotoBooth::TabIndex) != tab && !Tab(tab, false).Click()) {
            return false;
        }
        // The current filter is read after the tab tap, because changing tabs may change the
        // filter too.
        const int shown = Shop().indexs.at(UIShopPhotoBooth::FilterIndex);
        // A filter is cleared by tapping its own on button. With filter 2 shown, Select(0, -1)
        // taps FilterOn2, while Select(0, 1) taps FilterOff1; asking for the filter already shown
        // taps nothing and returns true.
        return shown == filter ||
               (filter == -1 ? Filter(shown, true).Click() : Filter(filter, false).Click());
    }
    bool Shown(const engine::ObjectHandle& handle) { return handle.lock()->ActiveSelf(); }
    bool BuyScreenShown() { return Shown(Shop().BuyScreen); }
    const std::string& BadgeText(const engine::ComponentHandle<engine::Text>& text) {
        return text.lock()->text;
    }
    bool BadgeShown(const engine::ComponentHandle<engine::Text>& text) {
        return text.lock()->Object().Parent()->ActiveSelf();
    }
    std::string NoItemKey() {
        return Shop().noNewText.lock()->Object().GetComponent<LocalizedTextItem>()->ID();
    }

    // The shown cells in grid order.
    std::vector<UIShopItem*> Cells() {
        std::vector<UIShopItem*> cells;
        for (const auto& child : Shop().ScollItem.lock()->content.lock()->Object().Children()) {
            // Destroyed and switched-off children are skipped, since old cells may still be listed
            // under the content after the grid has been filled again.
            if (!child->IsDestroyed() && child->ActiveSelf()) {
                cells.push_back(child->GetComponent<UIShopItem>());
            }
        }
        return cells;
    }
    static std::string IdOf(const UIShopItem& cell) {
        // An effect cell is not told its effect.
        return cell.isMask ? cell.isMask->ID() : cell.isBG ? cell.isBG->ID() : "fx";
    }
    // "id look": "owned", the price, or "locked"; "+new" when the new mark shows.
    static std::string Describe(const UIShopItem& cell) {
        // The order decides: a locked cell reads "locked" whatever else it shows, then an owned
        // one reads "owned", and otherwise the price text is used. After MakeBank the bought mask
        // is expected as "cheap owned" and the unbought one as "dear 150".
        std::string look = cell.lockObject.lock()->ActiveSelf()   ? "locked"
                           : cell.soldObject.lock()->ActiveSelf() ? "owned"
                                                                  : cell.priceText.lock()->text;
        return IdOf(cell) + " " + look + (cell.newAlert.lock()->ActiveSelf() ? " +new" : "");
    }
    std::vector<std::string> Grid() {
        std::vector<std::string> described;
        for (const UIShopItem* cell : Cells()) {
            described.push_back(Describe(*cell));
        }
        return described;
    }
    // Effect cells share the id "fx", so asking for that returns the first of them in the grid. An
    // unknown id throws, which fails the test at once instead of returning a wrong cell.
    UIShopItem& CellOf(const std::string& id) {
        for (UIShopItem* cell : Cells()) {
            if (IdOf(*cell) == id) {
                return *cell;
            }
        }
        throw std::out_of_range("no cell " + id);
    }
    // Clicks the cell's price button, or its owned button.
    void ClickCell(const std::string& id) { ClickCell(CellOf(id)); }
    void ClickCell(UIShopItem& cell) {
        // The id is taken before the click, so the failure message does not have to read the cell
        // after the click has acted on it.
        const std::string id = IdOf(cell);
        auto price = cell.priceObject.lock();
        // One of the two buttons is expected to be active: the price while the item is for sale,
        // the owned one otherwise.
        engine::SceneObject& button = price->ActiveSelf() ? *price : *cell.soldObject.lock();
        // A failed ASSERT leaves this function but not the test that called it, so the steps after
        // it still run.
        ASSERT_TRUE(button.GetComponent<engine::Button>()->Click()) << id;
    }
    // Raises the click event directly, so the listeners run without going through Click or its
    // result.
    void Buy() { Shop().btBuyScreenBuy.lock()->onClick.Raise(); }

    // The prices are chosen around the 100 starting diamonds: 150 is out of reach, while the
    // others can be paid for one at a time. Buying card for 60 leaves 40, which is exactly the
    // price of xmas.
    std::shared_ptr<const ARMasks> dear = Mask("dear", 150);
    std::shared_ptr<const ARMasks> cheap = Mask("cheap", 30);
    std::shared_ptr<const ARMasks> card = Mask("card", 60);
    std::shared_ptr<const ARMasks> freeMask = Mask("free", 0);
    // The two dates are the first and last day of the season, as day and month without a year.
    std::shared_ptr<const ARMasks> xmas = Mask("xmas", 40, "10/03", "20/03");
    std::shared_ptr<const ARMasks> quarnel = Mask(ResourcesBank::QuarnelMaskName, 50, "10/03", "20/03");
    std::vector<MapLevelConfig> worlds{World("W1", {"a1", "a2"}), World("W2", {"b1"})};
    // The content takes the same mask pointers as the members above, so they must be declared
    // before it. A test can therefore compare an item from the shop with dear or cheap by pointer.
    Havlora::LevelConfig shop{
        {dear, cheap, card, freeMask, xmas, quarnel},
        {Background("castle", 80), Background("moon", 0)},
        {std::make_shared<const ARFX>(ARFX::Fields{.FxMaterial = "Sepia", .FXID = "sepia"}),
         std::make_shared<const ARFX>(ARFX::Fields{.FxMaterial = "Stars", .FXID = "stars"})},
        {0, 0, 0, 0, 0, 0}};

    // These pointers do not own what they point to; the engine's scene does. The camera is set in
    // the constructor, and the other three stay null until MakeShop has run.
    engine::Camera* camera = nullptr;
    engine::SceneObject* shopObject = nullptr;
    engine::GridLayoutGroup* grid = nullptr;
    engine::Animator* buyAnimator = nullptr;
    std::string shownBackground;
};

} // namespace Havlora::ShopFixture
