/*
 * Assembles the screen's object tree in code and hands the parts to UIShopPhotoBooth through its
 * public fields. Small helpers each make one kind of piece, such as a cell, a row of paired
 * buttons or a badge, and return a reference or a handle, so Build is mostly layout and wiring.
 * The scene objects own what is built, while the shop component keeps non-owning handles to it.
 * The screen stays inactive until the last field is set. No grid cell is made up front: the shop
 * receives a function that builds one when called.
 */
#include "app/shop/ShopPanel.h"

#include <memory>
#include <string>

#include "app/onboarding/ScreenKit.h"
#include "app/shop/UIShopItem.h"
#include "app/shop/UIShopPhotoBooth.h"
#include "app/shop/UITotalScoreView.h"
#include "bridge/camera/CameraEffectsManager.h"
#include "core/analytics/AnalyticsSendEvent.h"
#include "core/localization/LocalizedTextItem.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/container/Container.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/stores/ProfilePersistentDataManager.h"

namespace Havlora {

namespace {

using Kit = TovixApp::ScreenKit;
using Area = Kit::Area;

// Used both for the layout inside a cell and for the grid's cellSize, so the two agree. Three
// cells fit across the 960 wide grid, 3 x 300 + 2 x 20 = 940, while a fourth would need 1260.
constexpr float CellWidth = 300;
constexpr float CellHeight = 340;
const engine::Color Chest{0.55f, 0.36f, 0.2f, 1};
const engine::Color Badge{0.9f, 0.2f, 0.2f, 1};

// Gives the non-owning handle that the screen's fields store, so the scene object stays the
// component's owner.
template <class T>
engine::ComponentHandle<T> HandleOf(T& component) {
    // The template keyword is required because the type of component depends on T; without it the
    // < would be parsed as a comparison.
    return component.template WeakFromThis<T>();
}

// Makes a new controller from names alone: one state per entry, whose clip has the same name, and
// one Bool parameter per entry of the second list. For example {"stand", "open"} with
// {"openWindow"} gives two states and one parameter. No transition is added here.
std::shared_ptr<const engine::AnimatorController> Animation(std::initializer_list<const char*> states,
                                                            std::initializer_list<const char*> bools = {}) {
    auto controller = std::make_shared<engine::AnimatorController>();
    for (const char* name : states) {
        controller->states.push_back({name, engine::AnimationClip{name, 0.5f, false, {}}});
    }
    for (const char* name : bools) {
        controller->parameters.push_back({name, engine::AnimatorParameterType::Bool});
    }
    return controller;
}

// The new child object owns the text, and the style set here is only a start: Cell turns its price
// text white afterwards.
engine::Text& PlainText(engine::SceneObject& parent, const std::string& name, const Area& area) {
    auto& text = Kit::Group(parent, name, area).AddComponent<engine::Text>();
    text.fontSize = Kit::BodySize;
    text.color = Kit::Ink;
    text.alignment = engine::TextAnchor::MiddleCenter;
    return text;
}

// A cell: the picture with its price button, owned button and lock, over the highlight and
// beside the new mark, as the screen finds them by name.
engine::SceneObject& Cell(engine::SceneObject& parent) {
    auto& root = Kit::Group(parent, "ItemShop", {0, 0, CellWidth, CellHeight});
    auto& cell = root.AddComponent<UIShopItem>();
    // Starts hidden. No field of UIShopItem is given this object, so its name is the way to reach
    // it.
    Kit::Image(root, "glow", engine::Color{1, 0.9f, 0.4f, 0.6f}, {0, 0, CellWidth, CellHeight})
        .Object()
        .SetActive(false);
    // The frame is inset by 20, making it 260 x 260, and the picture by 40, making it 220 x 220,
    // which leaves a rim of 20 around the picture. The shadow is added switched off.
    auto& item = Kit::Image(root, "item", engine::Color::White(), {20, 20, CellWidth - 40, CellWidth - 40});
    item.Object().AddComponent<engine::Shadow>().SetEnabled(false);
    auto& picture = Kit::Group(root, "Picture", {40, 40, CellWidth - 80, CellWidth - 80});
    cell.itemImage = HandleOf(picture.AddComponent<engine::RawImage>());
    cell.Circle = HandleOf(item);

    // Runs from 340 - 80 = 260 to 330, so it overlaps the last 20 of the frame, which ends at 280,
    // and stops 10 short of the cell's bottom.
    auto& price = Kit::Button(root, "Price", "", {40, CellHeight - 80, CellWidth - 80, 70});
    cell.priceObject = price.Object().Handle();
    auto& priceText = PlainText(price.Object(), "Text", {0, 0, CellWidth - 80, 70});
    priceText.color = engine::Color::White();
    cell.priceText = HandleOf(priceText);
    // Has the same rectangle as the frame, so the whole picture area belongs to the owned button.
    // The price, this button, the lock and the new mark are all left active here; whoever fills
    // the cell must choose which ones show.
    cell.soldObject =
        Kit::Button(root, "Sold", "", {20, 20, CellWidth - 40, CellWidth - 40}).Object().Handle();
    cell.lockObject = Kit::Image(root, "Lock", Kit::Ink, {CellWidth - 90, 20, 70, 70}).Object().Handle();
    cell.newAlert = Kit::Image(root, "newAlert", Badge, {10, 10, 60, 60}).Object().Handle();
    return root;
}

// Makes three pairs of buttons and appends them to both lists in the same order, so entry i of off
// and entry i of on are the two looks of one tab. The lists are not cleared first.
void Tabs(engine::SceneObject& parent, const char* prefix, float top,
          std::vector<engine::ComponentHandle<engine::Button>>& off,
          std::vector<engine::ComponentHandle<engine::Button>>& on) {
    for (int i = 0; i < 3; ++i) {
        // The lefts are 40, 380 and 720, with a gap of 20 between buttons. Both buttons of a pair
        // use this one area and neither is hidden here.
        const Area area{40 + 340 * static_cast<float>(i), top, 320, 100};
        const std::string index = std::to_string(i);
        auto& unselected = Kit::Button(parent, std::string(prefix) + index + "_off", "", area);
        // Only the unselected look is recoloured; the selected one keeps the colour Kit::Button
        // gave it.
        unselected.Object().GetComponent<engine::Image>()->color = Kit::Paper;
        off.push_back(HandleOf(unselected));
        on.push_back(HandleOf(Kit::Button(parent, std::string(prefix) + index + "_on", "", area)));
    }
}

// The handle returned is the count's text, not the badge image, which is the text's parent.
engine::ComponentHandle<engine::Text> TabBadge(engine::SceneObject& parent, const std::string& name,
                                               float left) {
    auto& badge = Kit::Image(parent, name, Badge, {left, 230, 60, 60});
    return HandleOf(PlainText(badge.Object(), "Count", {0, 0, 60, 60}));
}

} // namespace

// The returned reference is owned by the new screen object, not by the caller. Each call adds
// another screen under the panel.
UIShopPhotoBooth& ShopPanel::Build(engine::SceneObject& panel, const engine::Container& container) {
    auto& screen = panel.CreateChild(ObjectName);
    // Every field is set before the screen wakes.
    screen.SetActive(false);
    Kit::Stretch(screen);
    screen.AddComponent<engine::Animator>(Animation({"stand", "open"}, {"openWindow"}));
    auto& shop = screen.AddComponent<UIShopPhotoBooth>();
    // The profile store is optional: when the container has none, InjectBindings is not called and
    // the rest is still built.
    if (auto prefs = container.TryResolve<ProfilePersistentDataManager>()) {
        shop.InjectBindings(std::move(prefs));
    }
    // Analytics lives on an object outside this screen, found by name. If the object or its
    // component is absent, shop.analytics keeps its initial value.
    if (engine::SceneObject* front = panel.GetEngine().Find(AnalyticsSendEvent::ObjectName)) {
        if (auto* analytics = front->GetComponent<AnalyticsSendEvent>()) {
            shop.analytics = HandleOf(*analytics);
        }
    }

    // The camera picture, the face the tried mask sits on, and the diamonds.
    auto& cameraImage = Kit::Group(screen, "CameraImage", {0, 0, Kit::ScreenWidth, Kit::ScreenHeight});
    cameraImage.AddComponent<engine::RawImage>();
    shop.CameraEffect = HandleOf(cameraImage.AddComponent<CameraEffectsManager>());
    shop.maskParent = Kit::Group(screen, "MaskParent", {340, 400, 400, 400}).Handle();
    auto& diamonds = Kit::Group(screen, "Diamonds", {760, 40, 280, 100});
    auto& diamondText = diamonds.AddComponent<engine::Text>();
    diamondText.fontSize = Kit::TitleSize;
    auto& diamondView = diamonds.AddComponent<UITotalScoreView>();
    diamondView.textComponent = HandleOf(diamondText);
    shop.scoreDiamond = HandleOf(diamondView);

    // The chest window: drape, tabs with their badges, filters, the grid and its cogs.
    auto& window = Kit::Group(screen, "TreasureChest", {0, 1000, Kit::ScreenWidth, 920});
    window.AddComponent<engine::Image>(Chest);
    Tabs(window, "Tab", 0, shop.tabButtonOff, shop.tabButtonOn);
    shop.notifNewMasks = TabBadge(window, "BadgeMasks", 320);
    shop.notifNewBkg = TabBadge(window, "BadgeBackgrounds", 660);
    shop.notifFx = TabBadge(window, "BadgeFx", 1000);
    shop.drap = HandleOf(Kit::Image(window, "Drap", Kit::Paper, {0, 110, Kit::ScreenWidth, 20}));
    Tabs(window, "Filter", 140, shop.filterButtonOff, shop.filterButtonOn);

    auto& scrollObject = Kit::Group(window, "ScrollItem", {60, 260, 960, 620});
    // Clear, so that a finger between the cells still drags the grid.
    scrollObject.AddComponent<engine::Image>(engine::Color{0, 0, 0, 0});
    auto& scroll = scrollObject.AddComponent<engine::ScrollRect>();
    auto& content = Kit::Group(scrollObject, "Content", {0, 0, 960, 620});
    auto& grid = content.AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = {CellWidth, CellHeight};
    grid.spacing = {20, 20};
    grid.fitHeight = true;
    scroll.content = HandleOf(*content.GetComponent<engine::RectTransform>());
    shop.ScollItem = HandleOf(scroll);
    // The lambda captures nothing, so it can be kept and called after Build has returned. Each
    // call adds one more cell under the parent it is given.
    shop.itemShopTemplate = [](engine::SceneObject& parent) -> engine::SceneObject& { return Cell(parent); };
    shop.left_cog = HandleOf(Kit::Group(window, "LeftCog", {0, 400, 60, 60})
                                 .AddComponent<engine::Animator>(Animation({"anim_cogs"})));
    shop.right_cog = HandleOf(Kit::Group(window, "RightCog", {1020, 400, 60, 60})
                                  .AddComponent<engine::Animator>(Animation({"anim_cogs"})));
    auto& wheel = window.CreateChild("WheelAudio").AddComponent<engine::AudioSource>();
    // Keeps the wheel sound from starting by itself when the screen is activated at the end.
    wheel.playOnAwake = false;
    shop.WheelAudioSource = HandleOf(wheel);

    auto& noNew = PlainText(window, "NoNewText", {60, 500, 960, 100});
    // It lies over the grid: taps go through to the cells.
    noNew.raycastTarget = false;
    // The item is told not to localise at start, and it gets no key here, so the message has to be
    // set later.
    noNew.Object().AddComponent<LocalizedTextItem>().localizeInStart = false;
    shop.noNewText = HandleOf(noNew);

    // The buy screen: price, buy button, and the locked and unlocked views.
    auto& buyScreen = Kit::Group(screen, "BuyScreen", {240, 820, 600, 160});
    buyScreen.AddComponent<engine::Image>(Kit::Paper);
    shop.BuyScreen = buyScreen.Handle();
    auto& buy = Kit::Button(buyScreen, "BuyButton", "", {320, 20, 260, 120});
    buy.Object().AddComponent<engine::Animator>(Animation({"Idle", "Error"}));
    shop.btBuyScreenBuy = HandleOf(buy);
    shop.priceScreenBuy = HandleOf(PlainText(buyScreen, "Price", {20, 20, 280, 120}));
    // The locked and unlocked marks share one rectangle, so only one of them is meant to show at a
    // time.
    shop.LockScreenBuy = Kit::Image(buyScreen, "Locked", Kit::Ink, {20, 20, 60, 60}).Object().Handle();
    shop.unlockScreenBuy = Kit::Image(buyScreen, "Unlocked", Kit::Accent, {20, 20, 60, 60}).Object().Handle();
    // Hidden separately from the screen, so activating the screen below does not bring it up.
    buyScreen.SetActive(false);

    // Back closes the window; close leaves the booth with the mask taken off.
    const std::weak_ptr<UIShopPhotoBooth> self = shop.WeakFromThis<UIShopPhotoBooth>();
    Kit::Button(screen, "Back", "", {40, 40, 120, 120}).onClick.Add([self] {
        if (auto live = self.lock()) {
            live->OnPressBack();
        }
    });
    Kit::Button(screen, "Close", "", {200, 40, 120, 120}).onClick.Add([self] {
        if (auto live = self.lock()) {
            live->closePhotoBoothShop();
        }
    });

    // Must stay last: components can wake from here on, and they expect their fields to be filled.
    screen.SetActive(true);
    return shop;
}

} // namespace Havlora
