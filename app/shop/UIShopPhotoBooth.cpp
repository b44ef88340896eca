/*
 * Runs the photo booth's shop: a grid of masks, backgrounds or effects, chosen by tab and narrowed
 * by filter, with trying on and buying. The choice sits in indexs; a new one is stored there, then
 * reloadContent replaces the cells, whose click handlers carry their item. Trying on records in
 * maskSelectedStatus and backgroundSelectedStatus whether the item still has to be bought, and the
 * buy screen and the return to the store go by these. Purchases are decided by ResourcesBank,
 * after which the grid is filled again. Disabling the screen marks items as seen for the kinds
 * whose grid was filled.
 */
#include "app/shop/UIShopPhotoBooth.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "app/shop/UIShopItem.h"
#include "app/shop/UITotalScoreView.h"
#include "bridge/ar/ARBackground.h"
#include "bridge/ar/ARFX.h"
#include "bridge/ar/ARMasks.h"
#include "bridge/ar/TemporaryARItemUtils.h"
#include "bridge/backend/HavloraBackendConnector.h"
#include "bridge/camera/CameraEffectsManager.h"
#include "bridge/pictures/ImageCodec.h"
#include "bridge/profiles/Profile.h"
#include "core/analytics/AnalyticsSendEvent.h"
#include "core/localization/LocalizedTextItem.h"
#include "core/logging/MobileDebugView.h"
#include "core/utils/ListExtensions.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/container/Container.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/progress/ResourcesBank.h"
#include "game/stores/ProfilePersistentDataManager.h"
#include "game/stores/VessaPrefs.h"

namespace Havlora {

namespace {

constexpr const char* OpenWindowParameter = "openWindow";
constexpr const char* StandState = "stand";
constexpr const char* CogsState = "anim_cogs";
constexpr const char* ErrorState = "Error";
// Smallest change between two scroll events that may start a sound: from 0.500 to 0.504 is silent,
// from 0.500 to 0.510 is enough.
constexpr float WheelSoundMove = 0.005f;

void SetShown(const engine::ObjectHandle& handle, bool shown) {
    if (auto object = handle.lock()) {
        object->SetActive(shown);
    }
}

// For a component handle the whole object carrying the component is switched, not the component
// alone.
template <class T>
void SetShown(const engine::ComponentHandle<T>& handle, bool shown) {
    if (auto component = handle.lock()) {
        component->Object().SetActive(shown);
    }
}

// The parent of a cell's button objects holds its "glow", "item" and "newAlert".
engine::SceneObject* CellPart(const engine::SceneObject& buttonObject, const char* name) {
    // Null both for an object without a parent and for a parent without such a child, so callers
    // need a single check.
    engine::SceneObject* parent = buttonObject.Parent();
    return parent != nullptr ? parent->FindChild(name) : nullptr;
}

void Highlight(const engine::SceneObject& buttonObject, bool on) {
    if (auto* glow = CellPart(buttonObject, "glow")) {
        glow->SetActive(on);
    }
    if (auto* item = CellPart(buttonObject, "item")) {
        if (auto* shadow = item->GetComponent<engine::Shadow>()) {
            shadow->SetEnabled(on);
        }
    }
}

engine::Button* ButtonOf(const engine::ObjectHandle& handle) {
    auto object = handle.lock();
    return object ? object->GetComponent<engine::Button>() : nullptr;
}

// The first source present decides: the connector, then the bank, then the profile class's answer
// for no profile. Seen marks are stored under this ID.
std::string CurrentProfileID() {
    if (const auto* connector = HavloraBackendConnector::Instance()) {
        return connector->CurrentProfileIDOrDefault();
    }
    if (const ResourcesBank* bank = ResourcesBank::Instance()) {
        return bank->CurrentProfileIDOrDefault();
    }
    return Profile::GetID(nullptr);
}

// For work that makes no sense without a save. setAllItemsAsView tests the instance itself first,
// because it also runs on disabling, when the bank may be gone.
ResourcesBank& Bank() {
    ResourcesBank* bank = ResourcesBank::Instance();
    if (bank == nullptr) {
        throw std::logic_error("UIShopPhotoBooth: no game-save facade in the scenes");
    }
    return *bank;
}

} // namespace

// Ownership goes by ID, so two objects with the same ID count as one item. It is tested before the
// price: an owned item priced 0 is Owned, an unowned one priced 0 is Locked, an unowned one priced
// 50 is NotOwned.
template <class Item>
ItemStatus
UIShopPhotoBooth::ItemIsOwnedOrLocked(const ARItem& item,
                                      const std::vector<std::shared_ptr<const Item>>& unlockedItems) {
    const bool owned = std::any_of(unlockedItems.begin(), unlockedItems.end(), [&](const auto& unlocked) {
        return unlocked && unlocked->ID() == item.ID();
    });
    if (owned) {
        return ItemStatus::Owned;
    }
    return item.price() == 0 ? ItemStatus::Locked : ItemStatus::NotOwned;
}

// The template's body is in this source file, so the item types used from other sources must be
// instantiated here.
template ItemStatus
UIShopPhotoBooth::ItemIsOwnedOrLocked<ARMasks>(const ARItem&,
                                               const std::vector<std::shared_ptr<const ARMasks>>&);
template ItemStatus
UIShopPhotoBooth::ItemIsOwnedOrLocked<ARBackground>(const ARItem&,
                                                    const std::vector<std::shared_ptr<const ARBackground>>&);

void UIShopPhotoBooth::Inject(const engine::Container& container) {
    container.Invoke(*this, &UIShopPhotoBooth::InjectBindings);
}

void UIShopPhotoBooth::InjectBindings(std::shared_ptr<ProfilePersistentDataManager> prefs) {
    playerPrefs_ = std::move(prefs);
}

ProfilePersistentDataManager& UIShopPhotoBooth::Prefs() {
    // A screen built without the container reads the same settings through its own manager.
    if (!playerPrefs_) {
        playerPrefs_ =
            std::make_shared<ProfilePersistentDataManager>(std::make_shared<VessaPrefs>(GetEngine()));
    }
    return *playerPrefs_;
}

void UIShopPhotoBooth::Awake() {
    if (auto scroll = ScollItem.lock()) {
        gridScrolled_ = scroll->onValueChanged.Connect(*this, &UIShopPhotoBooth::moveScrollRect);
    }
    // No fill yet: OnEnable does it, once the profile and the new marks are known.
    InitShopNavigation(false);
    const engine::Camera* camera = engine::Camera::Main(GetEngine());
    const float aspect = camera != nullptr ? camera->Aspect() : 0;
    if (engine::SceneObject* content = GridContent()) {
        if (auto* grid = content->GetComponent<engine::GridLayoutGroup>()) {
            // The narrow range takes in a 3:4 portrait screen, 3 / 4 = 0.75, which gets 4; 9:16,
            // about 0.56, gets 3. Without a camera the aspect is 0, which also gives 3.
            grid->constraintCount = aspect > 0.748f && aspect < 0.755f ? 4 : 3;
        }
    }
}

void UIShopPhotoBooth::OnEnable() {
    maskSelectedStatus = SelectedItemStatus::NotSelected;
    backgroundSelectedStatus = SelectedItemStatus::NotSelected;
    ShowBuyScreen(false);
    // Needed before the badges and the grid, since IsViewed looks up the seen marks under this ID.
    profileID = CurrentProfileID();
    initTab();
    initFilter();
    const int filter = indexs[FilterIndex];
    // initFilter has just shown all filters as unselected, while the filter chosen before the
    // screen was disabled still stands in indexs. Its pair of buttons is put back here.
    if (filter != NoFilter && filter >= 0) {
        const auto index = static_cast<std::size_t>(filter);
        if (index < filterButtonOn.size() && index < filterButtonOff.size()) {
            SetShown(filterButtonOn[index], true);
            SetShown(filterButtonOff[index], false);
        }
    }
    // Both tables must be rebuilt before reloadContent, as the fills look up in them which cells
    // carry the new mark.
    updateNewMasks();
    updateNewBackground();
    listButtonsMask.clear();
    selectedButtonItem(nullptr);
    reloadContent();
    updateFilter();
}

void UIShopPhotoBooth::OnDisable() {
    // Seen marks are stored on leaving, so the new marks last for the whole visit.
    setAllItemsAsView();
}

// Navigation: tabs and filters.

void UIShopPhotoBooth::SetAllFlags() {
    // The state without a filter: owned, on sale and locked items are all asked for, and the flag
    // for new ones stays off.
    shouldDisplayOwnedItems = true;
    shouldDisplayNotOwnedItems = true;
    shouldDisplayLockedItems = true;
    shouldDisplayNewItems = false;
}

// Returns the shop to the masks tab without a filter. With reloadItems the grid is filled before
// the call returns, which the first-purchase guide relies on to find firstMask; Awake passes
// false.
void UIShopPhotoBooth::InitShopNavigation(bool reloadItems) {
    SetAllFlags();
    SetNoItemText("");
    indexs = {{FilterIndex, NoFilter}, {TabIndex, MasksTab}};
    if (!tabButtonOff.empty()) {
        SetShown(tabButtonOff[MasksTab], false);
    }
    if (!tabButtonOn.empty()) {
        SetShown(tabButtonOn[MasksTab], true);
    }
    SetDrap(drap_off);
    initTab();
    initFilter();
    if (reloadItems) {
        reloadContent();
    }
}

void UIShopPhotoBooth::ForceClickMaskTab() {
    // The listeners run as a click would run them, whatever the button's state.
    if (tabButtonOn.empty()) {
        return;
    }
    // The listener bound here is unSelectedTab, which for a tab opens the store window and leaves
    // choice and grid alone.
    if (auto selected = tabButtonOn[MasksTab].lock()) {
        selected->onClick.Raise();
    }
}

void UIShopPhotoBooth::initTab() {
    // The current tab is passed so that its button shows as selected; filters pass none and start
    // unselected.
    InitButtons(tabButtonOff, tabButtonOn, TabIndex, false, indexs[TabIndex]);
}

void UIShopPhotoBooth::initFilter() {
    InitButtons(filterButtonOff, filterButtonOn, FilterIndex, true, std::nullopt);
}

// Binds each pair of buttons, of which one is visible at a time: off selects, on unselects. The
// handlers keep off and on by reference and type as a pointer, so the lists must be members of
// this shop and type a constant. They are touched only after the weak pointer has shown that the
// shop still exists.
void UIShopPhotoBooth::InitButtons(ButtonList& off, ButtonList& on, const char* type, bool changeDrap,
                                   std::optional<int> selected) {
    const std::weak_ptr<UIShopPhotoBooth> self = WeakFromThis<UIShopPhotoBooth>();
    for (std::size_t i = 0; i < off.size(); ++i) {
        const int index = static_cast<int>(i);
        auto offButton = off[i].lock();
        // The on list may be shorter than the off list; an entry without a partner is still bound.
        auto onButton = i < on.size() ? on[i].lock() : nullptr;
        if (offButton) {
            // This runs again on each enabling; without the removal one click would run the
            // handler several times.
            offButton->RemoveAllListeners();
            offButton->onClick.Add([self, index, type, &off, &on, changeDrap] {
                if (auto shop = self.lock()) {
                    shop->selectedTab(index, type, off, on, changeDrap);
                }
            });
        }
        if (onButton) {
            onButton->RemoveAllListeners();
            onButton->onClick.Add([self, index, type, &off, &on, changeDrap] {
                if (auto shop = self.lock()) {
                    shop->unSelectedTab(index, type, off, on, changeDrap);
                }
            });
        }
        const bool isSelected = selected && *selected == index;
        if (onButton) {
            onButton->Object().SetActive(isSelected);
        }
        if (offButton) {
            offButton->Object().SetActive(!isSelected);
        }
    }
}

void UIShopPhotoBooth::selectedTab(int index, const char* type, ButtonList& off, ButtonList& on,
                                   bool changeDrap) {
    ShowBuyScreen(false);
    // All pairs go back to unselected before the chosen one is switched, so no earlier choice
    // stays lit.
    for (std::size_t i = 0; i < off.size(); ++i) {
        if (i < on.size()) {
            SetShown(on[i], false);
        }
        SetShown(off[i], true);
    }
    const auto position = static_cast<std::size_t>(index);
    if (position < on.size()) {
        SetShown(on[position], true);
    }
    SetShown(off[position], false);
    if (changeDrap && position < filter_drap.size()) {
        SetDrap(filter_drap[position]);
    }
    // Compared as text: comparing the two pointers would test addresses, not names.
    if (std::string(type) == TabIndex) {
        SendNavigation(index == MasksTab         ? "Shop_masks"
                       : index == BackgroundsTab ? "Shop_backgrounds"
                                                 : "Shop_FX");
    } else {
        // A filter asks for one kind: new, owned, or, for any other index, locked. Items on sale
        // are left out as such, hence false for them in all three cases.
        shouldDisplayNewItems = index == NewFilter;
        shouldDisplayOwnedItems = index == OwnedFilter;
        shouldDisplayLockedItems = index != NewFilter && index != OwnedFilter;
        shouldDisplayNotOwnedItems = false;
    }
    // Stored before the next two calls, which both read the tab from indexs.
    indexs[type] = index;
    openWindowStore(true);
    reloadContent();
}

void UIShopPhotoBooth::unSelectedTab(int index, const char* type, ButtonList& off, ButtonList& on,
                                     bool changeDrap) {
    // One tab has to stay chosen, so pressing the selected one opens the store window instead of
    // clearing it. A filter can be taken off, which brings back the full list.
    if (std::string(type) == TabIndex) {
        openWindowStore(true);
        return;
    }
    indexs[FilterIndex] = NoFilter;
    const auto position = static_cast<std::size_t>(index);
    if (position < on.size()) {
        SetShown(on[position], false);
    }
    if (position < off.size()) {
        SetShown(off[position], true);
    }
    if (changeDrap) {
        SetDrap(drap_off);
    }
    SetAllFlags();
    reloadContent();
}

void UIShopPhotoBooth::SetDrap(const std::shared_ptr<const engine::Sprite>& sprite) {
    if (auto image = drap.lock()) {
        image->sprite = sprite;
    }
}

// The window.

void UIShopPhotoBooth::openWindowStore(bool val) {
    // With val true the store window opens and tried items that are not bought come off; with
    // false it gives way to the preview, and the buy screen shows if something worn is still to be
    // bought.
    const int tab = indexs[TabIndex];
    const char* name = tab == MasksTab         ? "Shop_masks"
                       : tab == BackgroundsTab ? "Shop_backgrounds"
                                               : "Shop_FX";
    // Just the badge is hidden. The seen marks stay as they are, so the next count shows it again
    // if new items remain.
    hideNotificationTab(tab == MasksTab ? notifNewMasks : tab == BackgroundsTab ? notifNewBkg : notifFx);
    SendNavigation(name);
    if (val) {
        ShowBuyScreen(false);
        // An owned mask stays on while the child goes back to the grid; ResetMask is for one that
        // was merely tried.
        if (maskSelectedStatus == SelectedItemStatus::NotOwned) {
            ResetMask();
        }
        if (backgroundSelectedStatus == SelectedItemStatus::NotOwned) {
            ResetBackground();
        }
        SendScreen("TreasureChest");
    } else {
        SendScreen("Shop");
        ShowBuyScreen(AreSelectedItemsBuyable());
    }
    if (auto* animator = Object().GetComponent<engine::Animator>()) {
        animator->SetBool(OpenWindowParameter, val);
    }
}

void UIShopPhotoBooth::OnPressBack() {
    openWindowStore(false);
    // After openWindowStore(false), which shows the buy screen again when a tried item is not
    // owned.
    ShowBuyScreen(false);
    if (auto* animator = Object().GetComponent<engine::Animator>()) {
        animator->Play(StandState);
    }
}

void UIShopPhotoBooth::closePhotoBoothShop() {
    setAllItemsAsView();
    ResetMask();
}

void UIShopPhotoBooth::moveScrollRect(engine::Vector2 vect) {
    for (const auto* cog : {&left_cog, &right_cog}) {
        if (auto animator = cog->lock()) {
            // The vertical scroll position is passed as the point in the animation, so the cogs
            // turn forward and back with the grid.
            animator->Play(CogsState, 0, vect.y);
        }
    }
    auto source = WheelAudioSource.lock();
    // No sound to draw from plays nothing.
    if (source && !source->IsPlaying() && !WheelSounds.empty() &&
        std::abs(lastMove - vect.y) > WheelSoundMove) {
        source->SetClip(TovixCore::ListExtensions::GetRandomItem(WheelSounds, GetEngine().Rng()));
        source->Play();
    }
    // Updated on every event, so the comparison above is between neighbouring events: a slow
    // scroll in steps of 0.004 stays silent however far it goes.
    lastMove = vect.y;
}

// The grid.

engine::SceneObject* UIShopPhotoBooth::GridContent() const {
    auto scroll = ScollItem.lock();
    if (!scroll) {
        return nullptr;
    }
    auto content = scroll->content.lock();
    return content ? &content->Object() : nullptr;
}

// Fills the grid for the tab in indexs; any value other than the first two means effects. The
// fills apply the filter flags, so these must be set before the call.
void UIShopPhotoBooth::reloadContent() {
    SetNoItemText("");
    const int tab = indexs[TabIndex];
    if (tab == BackgroundsTab) {
        fillScrollBackgroundItem();
    } else if (tab == MasksTab) {
        fillScrollMaskItem();
    } else {
        fillScrollFxItem();
    }
}

void UIShopPhotoBooth::clearAllItems() {
    engine::SceneObject* content = GridContent();
    if (content == nullptr) {
        return;
    }
    for (const auto& child : content->Children()) {
        // Gone at the end of the frame; hidden now, so the new cells never share the grid.
        child->SetActive(false);
        GetEngine().Destroy(*child);
    }
}

// Makes a real cell in the grid from the template and resets its rotation, scale and position. On
// null the fills skip the item and go on with the next.
UIShopItem* UIShopPhotoBooth::CreateMaskTemplate() {
    engine::SceneObject* content = GridContent();
    if (content == nullptr || !itemShopTemplate) {
        MobileDebugView::LogError("UIShopPhotoBooth: no grid or no cell template to fill");
        return nullptr;
    }
    engine::SceneObject& cell = itemShopTemplate(*content);
    cell.eulerAngles = {};
    cell.localScale = {1, 1, 1};
    cell.SetLocalPosition({0, 0, 0});
    auto* item = cell.GetComponent<UIShopItem>();
    if (item == nullptr) {
        MobileDebugView::LogError("UIShopPhotoBooth: the cell template carries no UIShopItem");
    }
    return item;
}

std::shared_ptr<engine::Texture2D> UIShopPhotoBooth::ItemTexture(const std::string& representation) const {
    // Item pictures are PNG assets named by their representation path.
    if (representation.empty()) {
        // Null stands for "no picture" in each failing case here, so one bad asset costs a cell
        // its image and not the whole fill.
        return nullptr;
    }
    // A representation of "masks/cat" is looked up as "masks/cat.png".
    const std::string path = representation + ".png";
    const engine::Resources& assets = GetEngine().Assets();
    if (!assets.Exists(path)) {
        return nullptr;
    }
    const auto bytes = assets.LoadBytes(path);
    if (!bytes) {
        MobileDebugView::LogError("UIShopPhotoBooth: " + bytes.error());
        return nullptr;
    }
    auto texture = std::make_shared<engine::Texture2D>(1, 1);
    try {
        ImageCodec::LoadImage(*texture, *bytes);
    } catch (const ImageDecodeError& error) {
        MobileDebugView::LogError("UIShopPhotoBooth: " + path + ": " + error.what());
        return nullptr;
    }
    return texture;
}

void UIShopPhotoBooth::fillScrollMaskItem() {
    ResourcesBank& bank = Bank();
    // The flags go in as owned, locked, not owned, new, which is not the order SetAllFlags sets
    // them in. All four are bool, so the compiler would not notice a swap.
    listMask = bank.SortMaskArrayByFilters(shouldDisplayOwnedItems, shouldDisplayLockedItems,
                                           shouldDisplayNotOwnedItems, shouldDisplayNewItems);
    // The old buttons leave the list together with their cells; selectedButtonItem then works on
    // the new grid alone.
    listButtonsMask.clear();
    clearAllItems();
    const auto owned = bank.GetAllMyMasks();
    const std::weak_ptr<UIShopPhotoBooth> self = WeakFromThis<UIShopPhotoBooth>();
    for (std::size_t k = 0; k < listMask.size(); ++k) {
        const std::shared_ptr<const ARMasks>& mask = listMask[k];
        UIShopItem* cell = CreateMaskTemplate();
        if (cell == nullptr) {
            continue;
        }
        const ItemStatus status = ItemIsOwnedOrLocked(*mask, owned);
        const bool sold = status == ItemStatus::Owned;
        if (status != ItemStatus::Locked) {
            // An owned cell shows its owned button and one on sale its price button, so the
            // handler goes on the one visible. Locked cells get none.
            engine::Button* button = ButtonOf(sold ? cell->soldObject : cell->priceObject);
            if (button != nullptr) {
                listButtonsMask.push_back(button->Object().Handle());
                button->RemoveAllListeners();
                // The handler is stored in this very button; a strong pointer in it would keep the
                // button alive through itself.
                const std::weak_ptr<engine::Button> clicked = button->WeakFromThis<engine::Button>();
                // mask is copied into the handler, so the item stays valid after the next fill has
                // replaced listMask.
                button->onClick.Add([self, mask, clicked, sold] {
                    auto shop = self.lock();
                    auto pressed = clicked.lock();
                    if (!shop) {
                        return;
                    }
                    if (sold) {
                        shop->DisplayMask(mask, pressed.get(), true);
                    } else {
                        shop->DisplayMaskToBuy(mask, pressed.get());
                    }
                });
                // Set when the first mask of the list is on sale; if that one is owned or locked,
                // firstMask keeps its earlier value. The first-purchase guide points at this
                // button.
                if (!sold && k == 0) {
                    firstMask = button->Object().Handle();
                }
            }
        }
        cell->setItem(ItemTexture(mask->Representation()), mask->price(), sold, status == ItemStatus::Locked,
                      mask, nullptr, nullptr, tableNewMasks.contains(mask->ID()));
    }
    EndFill();
    // From now on leaving the screen marks the new masks as seen; a grid that was not filled keeps
    // its marks.
    canSetMasksLikeView = true;
}

// Works as fillScrollMaskItem does, with the backgrounds' own table of new items, but leaves
// firstMask alone.
void UIShopPhotoBooth::fillScrollBackgroundItem() {
    ResourcesBank& bank = Bank();
    listBackground = bank.SortBackgroundArrayByFilter(shouldDisplayOwnedItems, shouldDisplayLockedItems,
                                                      shouldDisplayNotOwnedItems, shouldDisplayNewItems);
    listButtonsMask.clear();
    clearAllItems();
    const auto owned = bank.GetAllMyBgs();
    const std::weak_ptr<UIShopPhotoBooth> self = WeakFromThis<UIShopPhotoBooth>();
    for (const auto& background : listBackground) {
        UIShopItem* cell = CreateMaskTemplate();
        if (cell == nullptr) {
            continue;
        }
        const ItemStatus status = ItemIsOwnedOrLocked(*background, owned);
        const bool sold = status == ItemStatus::Owned;
        if (status != ItemStatus::Locked) {
            if (engine::Button* button = ButtonOf(sold ? cell->soldObject : cell->priceObject)) {
                listButtonsMask.push_back(button->Object().Handle());
                button->RemoveAllListeners();
                const std::weak_ptr<engine::Button> clicked = button->WeakFromThis<engine::Button>();
                // The handler holds its own reference to the background and weak ones to shop and
                // button, for the same reasons as with masks.
                button->onClick.Add([self, background, clicked, sold] {
                    auto shop = self.lock();
                    auto pressed = clicked.lock();
                    if (!shop) {
                        return;
                    }
                    if (sold) {
                        shop->displayBackground(background, pressed.get(), true);
                    } else {
                        shop->displayBackgroundToBuy(background, pressed.get());
                    }
                });
            }
        }
        cell->setItem(ItemTexture(background->Representation()), background->price(), sold,
                      status == ItemStatus::Locked, nullptr, nullptr, background,
                      tableNewBackgrounds.contains(background->ID()));
    }
    EndFill();
    canSetBackgroundLikeView = true;
}

// Ignores the filter flags: the shop's effects are all shown, as owned, so the owned button is the
// one that takes the click.
void UIShopPhotoBooth::fillScrollFxItem() {
    clearAllItems();
    listButtonsMask.clear();
    const std::weak_ptr<UIShopPhotoBooth> self = WeakFromThis<UIShopPhotoBooth>();
    for (const auto& fx : Bank().GetAllFXShop()) {
        UIShopItem* cell = CreateMaskTemplate();
        if (cell == nullptr) {
            continue;
        }
        engine::Button* button = ButtonOf(cell->soldObject);
        if (button != nullptr) {
            listButtonsMask.push_back(button->Object().Handle());
        }
        // Effects have no table of new items, so the stored mark is read for each cell.
        cell->setItemFX(ItemTexture(fx->Representation()), !IsViewed(*fx));
        if (button != nullptr) {
            button->RemoveAllListeners();
            const std::weak_ptr<engine::Button> clicked = button->WeakFromThis<engine::Button>();
            button->onClick.Add([self, fx, clicked] {
                auto shop = self.lock();
                auto pressed = clicked.lock();
                if (shop) {
                    shop->changeFX(fx, pressed.get());
                }
            });
        }
    }
    EndFill();
    canSetFxLikeView = true;
}

// Common end of the three fills: the grid goes back to its start, and a delayed check decides
// whether a text for an empty list is due.
void UIShopPhotoBooth::EndFill() {
    if (auto scroll = ScollItem.lock()) {
        scroll->horizontalNormalizedPosition = 0;
    }
    StartRoutine(updateTextNoItem());
}

// Puts the highlight out on all listed buttons and lights the given one; null just clears. It can
// only put out what listButtonsMask holds, so each fill must list its buttons.
void UIShopPhotoBooth::selectedButtonItem(const engine::Button* currentButton) {
    for (const auto& handle : listButtonsMask) {
        if (auto object = handle.lock()) {
            Highlight(*object, false);
        }
    }
    if (currentButton != nullptr) {
        Highlight(currentButton->Object(), true);
    }
}

// The empty-list text.

void UIShopPhotoBooth::SetNoItemText(const std::string& key) {
    auto text = noNewText.lock();
    if (!text) {
        return;
    }
    if (auto* localized = text->Object().GetComponent<LocalizedTextItem>()) {
        localized->SetID(key);
    }
    if (key.empty()) {
        text->text.clear();
    }
}

engine::Routine UIShopPhotoBooth::updateTextNoItem() {
    SetNoItemText("");
    // Destroyed cells stay among the children until the frame ends, so counting has to wait for
    // that at least.
    co_await engine::WaitForEndOfFrame();
    co_await engine::WaitForSeconds(NoItemTextDelay);
    // Tab, filter and grid as they are now: a later fill may have replaced the cells.
    const engine::SceneObject* content = GridContent();
    if (content == nullptr) {
        co_return;
    }
    const bool empty = std::none_of(content->Children().begin(), content->Children().end(),
                                    [](const auto& child) { return !child->IsDestroyed(); });
    const int filter = indexs[FilterIndex];
    // Texts exist for the new and the owned filter. An empty list under another filter, or under
    // none, stays without one.
    if (!empty || (filter != NewFilter && filter != OwnedFilter)) {
        co_return;
    }
    const int tab = indexs[TabIndex];
    const bool isNew = filter == NewFilter;
    if (tab == MasksTab) {
        SetNoItemText(isNew ? "no_new_mask" : "no_owned_mask");
    } else if (tab == BackgroundsTab) {
        SetNoItemText(isNew ? "no_new_bkg" : "no_owned_bkg");
    } else {
        SetNoItemText(isNew ? "no_new_filter" : "no_owned_filter");
    }
}

// Badges and seen marks.

bool UIShopPhotoBooth::IsViewed(const ARItem& item) {
    // Any status other than ItemViewed counts as not seen, one never stored included if it reads
    // differently.
    return Prefs().GetShopItemNotificationStatus(item.ID(), profileID) == NotifStatus::ItemViewed;
}

void UIShopPhotoBooth::hideNotificationTab(const engine::ComponentHandle<engine::Text>& badgeText) {
    if (auto text = badgeText.lock()) {
        // The badge is the parent of its number, so switching the parent hides the number and its
        // surroundings together.
        if (engine::SceneObject* badge = text->Object().Parent()) {
            badge->SetActive(false);
        }
    }
}

namespace {

// A count of 3 writes "3" and shows the badge; 0 writes "0" and hides it.
void ShowBadge(const engine::ComponentHandle<engine::Text>& badgeText, std::size_t count) {
    auto text = badgeText.lock();
    if (!text) {
        return;
    }
    text->text = std::to_string(count);
    if (engine::SceneObject* badge = text->Object().Parent()) {
        badge->SetActive(count > 0);
    }
}

} // namespace

void UIShopPhotoBooth::updateNewMasks() {
    tableNewMasks.clear();
    // Asks for new items alone, whatever filter the shop has set, so the badge counts the same
    // under each filter.
    for (const auto& mask : Bank().SortMaskArrayByFilters(false, false, false, true)) {
        if (!IsViewed(*mask)) {
            tableNewMasks.emplace(mask->ID(), mask);
        }
    }
    ShowBadge(notifNewMasks, tableNewMasks.size());
}

void UIShopPhotoBooth::updateNewBackground() {
    tableNewBackgrounds.clear();
    for (const auto& background : Bank().SortBackgroundArrayByFilter(false, false, false, true)) {
        if (!IsViewed(*background)) {
            tableNewBackgrounds.emplace(background->ID(), background);
        }
    }
    ShowBadge(notifNewBkg, tableNewBackgrounds.size());
}

// Counts on each call by reading the stored marks; updateFilter puts the result on the effects
// badge.
int UIShopPhotoBooth::GetNotifFX() {
    int count = 0;
    for (const auto& fx : Bank().GetAllFXShop()) {
        if (!IsViewed(*fx)) {
            ++count;
        }
    }
    return count;
}

void UIShopPhotoBooth::updateFilter() {
    ShowBadge(notifFx, static_cast<std::size_t>(GetNotifFX()));
}

// Moves a mask from NewItem to ItemViewed and leaves any other status untouched. The badge is not
// recounted here; setAllMasksAsView does that once after its loop.
void UIShopPhotoBooth::setNewMaskAsView(const ARMasks& mask) {
    // A seasonal item on offer keeps its new mark.
    if (TemporaryARItemUtils::IsTemporaryARItemAvailable(mask, GetEngine().GetWallClock()) ||
        Prefs().GetShopItemNotificationStatus(mask.ID(), profileID) != NotifStatus::NewItem) {
        return;
    }
    Prefs().SetShopItemNotificationStatus(mask.ID(), profileID, NotifStatus::ItemViewed);
}

void UIShopPhotoBooth::setAllMasksAsView() {
    for (const auto& mask : Bank().SortMaskArrayByFilters(false, false, false, true)) {
        setNewMaskAsView(*mask);
    }
    // Marked on its own, without the seasonal and status checks that setNewMaskAsView applies to
    // the others.
    Prefs().SetShopItemNotificationStatus(ResourcesBank::QuarnelMaskName, profileID, NotifStatus::ItemViewed);
    updateNewMasks();
}

void UIShopPhotoBooth::setNewBackgroundAsView(const ARBackground& background) {
    if (TemporaryARItemUtils::IsTemporaryARItemAvailable(background, GetEngine().GetWallClock()) ||
        Prefs().GetShopItemNotificationStatus(background.ID(), profileID) != NotifStatus::NewItem) {
        return;
    }
    Prefs().SetShopItemNotificationStatus(background.ID(), profileID, NotifStatus::ItemViewed);
    // Unlike the mask version this recounts at once, so a single call also brings the badge up to
    // date.
    updateNewBackground();
}

void UIShopPhotoBooth::setAllBackgroundAsView() {
    // Goes over the bank's list and not over tableNewBackgrounds, which setNewBackgroundAsView
    // clears and rebuilds during the loop.
    for (const auto& background : Bank().SortBackgroundArrayByFilter(false, false, false, true)) {
        setNewBackgroundAsView(*background);
    }
    updateNewBackground();
}

// Effects have neither the seasonal nor the status check: a whole pass marks them all as seen.
void UIShopPhotoBooth::setAllFxAsView() {
    for (const auto& fx : Bank().GetAllFXShop()) {
        Prefs().SetShopItemNotificationStatus(fx->ID(), profileID, NotifStatus::ItemViewed);
    }
    updateFilter();
}

void UIShopPhotoBooth::setAllItemsAsView() {
    if (ResourcesBank::Instance() == nullptr) {
        return; // the save is gone with the app: nothing to compare against
    }
    // Each flag is set by the fill of its grid, so items of a tab that was not opened stay new.
    if (canSetMasksLikeView) {
        setAllMasksAsView();
    }
    if (canSetBackgroundLikeView) {
        setAllBackgroundAsView();
    }
    if (canSetFxLikeView) {
        setAllFxAsView();
    }
}

// Trying on and buying.

void UIShopPhotoBooth::DisplayMask(std::shared_ptr<const ARMasks> mask, const engine::Button* currentButton,
                                   bool sold) {
    // The order matters: ResetMask sets the status to NotSelected when it removes a mask, so the
    // new status is written after it, and openWindowStore(false) reads that status to decide on
    // the buy screen.
    ResetMask();
    maskSelectedStatus = sold ? SelectedItemStatus::Owned : SelectedItemStatus::NotOwned;
    openWindowStore(false);
    selectedButtonItem(currentButton);
    if (!mask) {
        return;
    }
    if (auto parent = maskParent.lock()) {
        ARMasks& tried = mask->Instantiate(*parent);
        tried.Object().localScale = {TriedMaskScale, TriedMaskScale, TriedMaskScale};
        // Kept so that ResetMask can find and destroy this copy; the shop's own mask item is not
        // touched.
        currentMask = tried.Object().Handle();
    }
    if (auto front = analytics.lock()) {
        front->SendEventWithParameters("Shop_preview", "maskID", mask->ID());
    }
}

void UIShopPhotoBooth::DisplayMaskToBuy(std::shared_ptr<const ARMasks> mask,
                                        const engine::Button* currentButton) {
    DisplayMask(mask, currentButton, false);
    selectedButtonItem(currentButton);
    if (auto price = priceScreenBuy.lock(); price && mask) {
        price->text = std::to_string(mask->price());
    }
    const std::weak_ptr<UIShopPhotoBooth> self = WeakFromThis<UIShopPhotoBooth>();
    // One buy button serves masks and backgrounds, so it buys the item displayed for sale last.
    SetBuyAction([self, mask] {
        if (auto shop = self.lock()) {
            shop->RequestMaskPurchase(mask);
        }
    });
}

void UIShopPhotoBooth::RequestMaskPurchase(std::shared_ptr<const ARMasks> mask) {
    ResourcesBank& bank = Bank();
    // A refusal plays the error animation and nothing else: the mask stays on and the offer stays
    // open.
    if (!bank.RequestMaskPurchase(mask)) {
        PlayBuyError();
        return;
    }
    // The balance is read again after the purchase, so the price is already taken off.
    displayNewDiamoundCount(bank.GameSaveData().SoftCurrency);
    CompleteMaskPurchase(mask);
}

void UIShopPhotoBooth::CompleteMaskPurchase(const std::shared_ptr<const ARMasks>& mask) {
    sendEventBuy(mask->ID());
    SetShown(btBuyScreenBuy, false);
    SetShown(LockScreenBuy, false);
    SetShown(unlockScreenBuy, true);
    // The bought mask stays on the face.
    maskSelectedStatus = SelectedItemStatus::NotSelected;
    // A wait left from an earlier purchase would hide the screen too soon for this one, so it is
    // stopped and a new wait started.
    if (hideBuyScreenRoutine_) {
        StopRoutine(*hideBuyScreenRoutine_);
    }
    hideBuyScreenRoutine_ = StartRoutine(hideBuyScreen());
    // Fills the grid anew, so the bought mask comes back with its owned button and no longer
    // offers a price.
    reloadContent();
}

void UIShopPhotoBooth::displayBackground(std::shared_ptr<const ARBackground> bkg,
                                         const engine::Button* currentButton, bool sold) {
    backgroundSelectedStatus = sold ? SelectedItemStatus::Owned : SelectedItemStatus::NotOwned;
    // An owned background still leaves the buy screen up while a tried mask is waiting to be
    // bought.
    ShowBuyScreen(!sold || maskSelectedStatus == SelectedItemStatus::NotOwned);
    selectedButtonItem(currentButton);
    openWindowStore(false);
    if (!bkg) {
        return;
    }
    if (changeBackgroundByName) {
        // The switch is made by a function set from outside, which gets the ID; without one the
        // background simply stays.
        changeBackgroundByName(bkg->ID());
    }
    if (auto front = analytics.lock()) {
        front->SendEventWithParameters("Shop_preview", "bkgID", bkg->ID());
    }
}

void UIShopPhotoBooth::displayBackgroundToBuy(std::shared_ptr<const ARBackground> background,
                                              const engine::Button* currentButton) {
    selectedButtonItem(currentButton);
    openWindowStore(false);
    if (auto price = priceScreenBuy.lock(); price && background) {
        price->text = std::to_string(background->price());
    }
    const std::weak_ptr<UIShopPhotoBooth> self = WeakFromThis<UIShopPhotoBooth>();
    // Set before displayBackground brings up the buy screen for this item, so the button already
    // belongs to this background when it can be pressed.
    SetBuyAction([self, background] {
        if (auto shop = self.lock()) {
            shop->checkIfCanBuyBkg(background);
        }
    });
    displayBackground(background, currentButton, false);
}

void UIShopPhotoBooth::checkIfCanBuyBkg(std::shared_ptr<const ARBackground> bkg) {
    // Checked, paid and unlocked in one save, as masks are.
    ResourcesBank& bank = Bank();
    if (!bank.RequestBackgroundPurchase(bkg)) {
        PlayBuyError();
        return;
    }
    displayNewDiamoundCount(bank.GameSaveData().SoftCurrency);
    CompleteBackgroundPurchase(bkg);
}

void UIShopPhotoBooth::CompleteBackgroundPurchase(const std::shared_ptr<const ARBackground>& background) {
    sendEventBuy(background->ID());
    SetShown(btBuyScreenBuy, false);
    SetShown(LockScreenBuy, false);
    SetShown(unlockScreenBuy, true);
    // No longer NotOwned, so opening the store window does not put the default background back:
    // the bought one stays.
    backgroundSelectedStatus = SelectedItemStatus::NotSelected;
    if (hideBuyScreenRoutine_) {
        StopRoutine(*hideBuyScreenRoutine_);
    }
    hideBuyScreenRoutine_ = StartRoutine(hideBuyScreen());
    reloadContent();
}

// Applies an effect at once, since effects are not sold here. Neither selection status changes, so
// a tried mask or background still to be bought keeps its offer.
void UIShopPhotoBooth::changeFX(std::shared_ptr<const ARFX> fx, const engine::Button* currentButton) {
    selectedButtonItem(currentButton);
    openWindowStore(false);
    for (const auto& handle : listButtonsMask) {
        if (auto object = handle.lock()) {
            if (auto* glow = CellPart(*object, "glow")) {
                glow->SetActive(false);
            }
        }
    }
    if (currentButton != nullptr) {
        if (auto* glow = CellPart(currentButton->Object(), "glow")) {
            glow->SetActive(true);
        }
        // The stored seen mark waits for the screen to be left.
        if (auto* alert = CellPart(currentButton->Object(), "newAlert")) {
            alert->SetActive(false);
        }
    }
    SendNavigation("Shop_filter");
    if (auto effects = CameraEffect.lock(); effects && fx) {
        // An effect names a shader. The camera's material with that shader is used if there is
        // one, as it may carry its own settings; otherwise a material is made from the name.
        // Entries without material or shader are passed over.
        const auto found =
            std::find_if(effects->effects.begin(), effects->effects.end(), [&](const auto& material) {
                return material && material->GetShader() &&
                       material->GetShader()->Name() == fx->fx_material();
            });
        effects->AddEffectByMat(found != effects->effects.end()
                                    ? *found
                                    : std::make_shared<engine::Material>(
                                          std::make_shared<const engine::Shader>(fx->fx_material())));
    }
    ShowBuyScreen(AreSelectedItemsBuyable());
}

void UIShopPhotoBooth::ResetMask() {
    auto mask = currentMask.lock();
    // With nothing tried on, the status stays as it was too; DisplayMask therefore always writes
    // it afterwards.
    if (!mask) {
        return;
    }
    // Hidden at once, as Destroy takes effect at the end of the frame and the next mask may go on
    // before that.
    mask->SetActive(false);
    maskSelectedStatus = SelectedItemStatus::NotSelected;
    GetEngine().Destroy(*mask);
    currentMask.reset();
}

void UIShopPhotoBooth::ResetBackground() {
    backgroundSelectedStatus = SelectedItemStatus::NotSelected;
    if (SetDefaultBackground) {
        SetDefaultBackground();
    }
}

bool UIShopPhotoBooth::AreSelectedItemsBuyable() const {
    // One unbought item is enough, so the buy screen can stay up for a mask while the background
    // is owned, or the reverse.
    return maskSelectedStatus == SelectedItemStatus::NotOwned ||
           backgroundSelectedStatus == SelectedItemStatus::NotOwned;
}

void UIShopPhotoBooth::sendEventBuy(const std::string& itemName) {
    if (auto front = analytics.lock()) {
        front->SendEventWithParameters("Shop_Purchase", "item", itemName);
    }
}

void UIShopPhotoBooth::displayNewDiamoundCount(std::int32_t newValue) {
    if (auto view = scoreDiamond.lock()) {
        if (auto text = view->textComponent.lock()) {
            text->text = std::to_string(newValue);
        }
    }
}

void UIShopPhotoBooth::ShowBuyScreen(bool shown) {
    // Hiding stops here and leaves a running hideBuyScreen wait alone, which at its end just hides
    // the screen once more.
    SetShown(BuyScreen, shown);
    if (!shown) {
        return;
    }
    // A purchase hid the buy button and the locked view for its unlocked view: an item offered
    // now must be buyable, and must not vanish when that purchase's wait ends.
    if (hideBuyScreenRoutine_) {
        StopRoutine(*hideBuyScreenRoutine_);
        hideBuyScreenRoutine_.reset();
    }
    SetShown(btBuyScreenBuy, true);
    SetShown(LockScreenBuy, true);
    SetShown(unlockScreenBuy, false);
}

void UIShopPhotoBooth::SetBuyAction(std::function<void()> action) {
    if (auto button = btBuyScreenBuy.lock()) {
        // Without the removal one press would try to buy every item offered before as well.
        button->RemoveAllListeners();
        button->onClick.Add(std::move(action));
    }
}

void UIShopPhotoBooth::PlayBuyError() {
    if (auto button = btBuyScreenBuy.lock()) {
        if (auto* animator = button->Object().GetComponent<engine::Animator>()) {
            animator->Play(ErrorState);
        }
    }
}

engine::Routine UIShopPhotoBooth::hideBuyScreen() {
    co_await engine::WaitForSeconds(BuyScreenHideDelay);
    // Forgotten as soon as the wait is over, so a later purchase or ShowBuyScreen does not stop a
    // routine that has already ended.
    hideBuyScreenRoutine_.reset();
    SetShown(BuyScreen, false);
}

void UIShopPhotoBooth::SendNavigation(const std::string& name) {
    if (auto front = analytics.lock()) {
        front->SendEvent(name);
    }
}

void UIShopPhotoBooth::SendScreen(const std::string& name) {
    if (auto front = analytics.lock()) {
        front->SendEventScreen(name);
    }
}

} // namespace Havlora
