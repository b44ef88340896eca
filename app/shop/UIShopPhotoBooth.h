#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Forward.h"
#include "engine/container/IInjectable.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vector.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

class AnalyticsSendEvent;

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
} // namespace engine

namespace Havlora {

class ARBackground;
class ARFX;
class ARItem;
class ARMasks;
class CameraEffectsManager;
class ProfilePersistentDataManager;
class UIShopItem;
class UITotalScoreView;

// The state of one shop item for the current child: not owned and on sale, owned, or not owned
// and not sold (an item that costs 0).
enum class ItemStatus : std::int32_t { NotOwned = 0, Owned = 1, Locked = 2 };

// What is being tried on, for the mask and for the background.
enum class SelectedItemStatus : std::int32_t { NotSelected = 0, Owned = 1, NotOwned = 2 };

// The shop and photo-booth screen: the camera picture with the tried mask, background and
// effect, and a window with a grid of item cells in three tabs (masks 0, backgrounds 1, FX 2)
// narrowed by a filter (new 0, owned 1, locked 2). Tab and filter survive disabling; only
// InitShopNavigation brings them back to the masks tab with no filter. Items on sale are
// bought with diamonds on the buy screen; FX are only tried.
class UIShopPhotoBooth : public engine::Component, public engine::IInjectable {
public:
    static constexpr const char* TabIndex = "tab";
    static constexpr const char* FilterIndex = "filter";
    static constexpr int NoFilter = -1;
    static constexpr int MasksTab = 0;
    static constexpr int BackgroundsTab = 1;
    static constexpr int FxTab = 2;
    static constexpr int NewFilter = 0;
    static constexpr int OwnedFilter = 1;
    static constexpr int LockedFilter = 2;
    static constexpr float BuyScreenHideDelay = 2.3f;
    static constexpr float NoItemTextDelay = 0.5f;
    static constexpr float TriedMaskScale = 1.1f;

    // Set in the scene. The item grid: its content carries the grid layout and the cells.
    engine::ComponentHandle<engine::ScrollRect> ScollItem;
    // The cell template; its root carries a UIShopItem.
    engine::Prefab itemShopTemplate;
    // Per tab, the button shown while the tab is not selected and the one shown while it is.
    std::vector<engine::ComponentHandle<engine::Button>> tabButtonOff;
    std::vector<engine::ComponentHandle<engine::Button>> tabButtonOn;
    engine::ComponentHandle<engine::Image> drap;
    std::shared_ptr<const engine::Sprite> drap_off;
    std::vector<std::shared_ptr<const engine::Sprite>> filter_drap;
    // The photo-booth background: shows the background of that id with its tint, or the first
    // background. Unset, trying a background changes no picture.
    std::function<void(const std::string& id)> changeBackgroundByName;
    std::function<void()> SetDefaultBackground;
    engine::ObjectHandle maskParent;
    engine::ComponentHandle<CameraEffectsManager> CameraEffect;
    engine::ObjectHandle BuyScreen;
    engine::ComponentHandle<UITotalScoreView> scoreDiamond;
    // Carries a LocalizedTextItem.
    engine::ComponentHandle<engine::Text> noNewText;
    engine::ComponentHandle<AnalyticsSendEvent> analytics;
    engine::ComponentHandle<engine::Animator> left_cog;
    engine::ComponentHandle<engine::Animator> right_cog;
    std::vector<std::shared_ptr<const engine::AudioClip>> WheelSounds;
    engine::ComponentHandle<engine::AudioSource> WheelAudioSource;
    std::vector<engine::ComponentHandle<engine::Button>> filterButtonOff;
    std::vector<engine::ComponentHandle<engine::Button>> filterButtonOn;
    // Its object carries an animator with an "Error" state.
    engine::ComponentHandle<engine::Button> btBuyScreenBuy;
    engine::ComponentHandle<engine::Text> priceScreenBuy;
    engine::ObjectHandle LockScreenBuy;
    engine::ObjectHandle unlockScreenBuy;
    // The price button object of the first mask cell when that mask is on sale; filled with the
    // masks grid, and kept as it was when the first mask is owned or locked.
    engine::ObjectHandle firstMask;
    // The badge counts; each text's parent object is the badge.
    engine::ComponentHandle<engine::Text> notifNewMasks;
    engine::ComponentHandle<engine::Text> notifNewBkg;
    engine::ComponentHandle<engine::Text> notifFx;

    std::vector<std::shared_ptr<const ARMasks>> listMask;
    std::vector<std::shared_ptr<const ARBackground>> listBackground;
    // The tried mask on the face.
    engine::ObjectHandle currentMask;
    // The button objects of the cells that can be clicked, in grid order.
    std::vector<engine::ObjectHandle> listButtonsMask;
    // "tab" and "filter".
    std::map<std::string, int> indexs{{FilterIndex, NoFilter}, {TabIndex, MasksTab}};
    // The list flags handed to the bank; a filter sets all four at once.
    bool shouldDisplayOwnedItems = true;
    bool shouldDisplayNotOwnedItems = true;
    bool shouldDisplayLockedItems = true;
    bool shouldDisplayNewItems = false;
    std::string profileID;
    float lastMove = 0;
    SelectedItemStatus maskSelectedStatus = SelectedItemStatus::NotSelected;
    SelectedItemStatus backgroundSelectedStatus = SelectedItemStatus::NotSelected;
    // Whether each tab's list was filled at least once: only those get seen marks.
    bool canSetMasksLikeView = false;
    bool canSetBackgroundLikeView = false;
    bool canSetFxLikeView = false;
    // The new items not yet seen, by id.
    std::map<std::string, std::shared_ptr<const ARMasks>> tableNewMasks;
    std::map<std::string, std::shared_ptr<const ARBackground>> tableNewBackgrounds;

    void Inject(const engine::Container& container) override;
    void InjectBindings(std::shared_ptr<ProfilePersistentDataManager> prefs);

    // Back to the masks tab with no filter; the grid is filled again when reloadItems is set.
    void InitShopNavigation(bool reloadItems);
    // Runs the selected masks tab's click, which opens the window on the masks.
    void ForceClickMaskTab();
    void openWindowStore(bool val);
    void OnPressBack();
    // The grid's scroll event, bound when the screen wakes: turns the cogs and plays a wheel
    // sound on a move.
    void moveScrollRect(engine::Vector2 vect);
    void closePhotoBoothShop();
    // Leaving the app marks the shown tabs' items as seen too.
    void OnApplicationQuit() override { setAllItemsAsView(); }
    // Fills the grid for the current tab and filter (and so sets firstMask on the masks tab).
    virtual void reloadContent();
    // Highlights the cell of that button; none clears every highlight.
    void selectedButtonItem(const engine::Button* currentButton);

    // Owned when the list holds the item's id; otherwise Locked at price 0, else NotOwned. Made
    // for masks and backgrounds.
    template <class Item>
    static ItemStatus ItemIsOwnedOrLocked(const ARItem& item,
                                          const std::vector<std::shared_ptr<const Item>>& unlockedItems);

    // Trying on and buying.
    void DisplayMask(std::shared_ptr<const ARMasks> mask, const engine::Button* currentButton, bool sold);
    void DisplayMaskToBuy(std::shared_ptr<const ARMasks> mask, const engine::Button* currentButton);
    void RequestMaskPurchase(std::shared_ptr<const ARMasks> mask);
    void CompleteMaskPurchase(const std::shared_ptr<const ARMasks>& mask);
    void displayBackground(std::shared_ptr<const ARBackground> bkg, const engine::Button* currentButton,
                           bool sold);
    void displayBackgroundToBuy(std::shared_ptr<const ARBackground> background,
                                const engine::Button* currentButton);
    void checkIfCanBuyBkg(std::shared_ptr<const ARBackground> bkg);
    void CompleteBackgroundPurchase(const std::shared_ptr<const ARBackground>& background);
    void changeFX(std::shared_ptr<const ARFX> fx, const engine::Button* currentButton);
    void ResetMask();
    void ResetBackground();
    bool AreSelectedItemsBuyable() const;
    void sendEventBuy(const std::string& itemName);
    void displayNewDiamoundCount(std::int32_t newValue);

    // Seen marks.
    void setAllItemsAsView();
    void updateNewMasks();
    void updateNewBackground();
    void updateFilter();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    using ButtonList = std::vector<engine::ComponentHandle<engine::Button>>;

    ProfilePersistentDataManager& Prefs();
    void initTab();
    void initFilter();
    void InitButtons(ButtonList& off, ButtonList& on, const char* type, bool changeDrap,
                     std::optional<int> selected);
    void selectedTab(int index, const char* type, ButtonList& off, ButtonList& on, bool changeDrap);
    void unSelectedTab(int index, const char* type, ButtonList& off, ButtonList& on, bool changeDrap);
    void SetDrap(const std::shared_ptr<const engine::Sprite>& sprite);
    void SetAllFlags();

    engine::SceneObject* GridContent() const;
    void clearAllItems();
    UIShopItem* CreateMaskTemplate();
    void fillScrollMaskItem();
    void fillScrollBackgroundItem();
    void fillScrollFxItem();
    void EndFill();
    std::shared_ptr<engine::Texture2D> ItemTexture(const std::string& representation) const;
    engine::Routine updateTextNoItem();
    void SetNoItemText(const std::string& key);

    void hideNotificationTab(const engine::ComponentHandle<engine::Text>& badgeText);
    int GetNotifFX();
    bool IsViewed(const ARItem& item);
    void setNewMaskAsView(const ARMasks& mask);
    void setAllMasksAsView();
    void setNewBackgroundAsView(const ARBackground& background);
    void setAllBackgroundAsView();
    void setAllFxAsView();

    // Shows or hides the buy screen. Showing it offers an item: the buy button and the locked
    // view come back, and a pending hide from an earlier purchase is dropped.
    void ShowBuyScreen(bool shown);
    void SetBuyAction(std::function<void()> action);
    void PlayBuyError();
    engine::Routine hideBuyScreen();
    void SendNavigation(const std::string& name);
    void SendScreen(const std::string& name);

    std::shared_ptr<ProfilePersistentDataManager> playerPrefs_;
    std::optional<engine::RoutineId> hideBuyScreenRoutine_;
    engine::Subscription gridScrolled_;
};

} // namespace Havlora
