/*
 * Leads through a first purchase in three steps, at home, in the shop and at the buy button, each
 * started by a call from outside. A step that goes ahead switches off the app's buttons except
 * buttonExeption, shows the panel and listens for that button's click; CloseShopPopup switches the
 * buttons back on and then hides the panel. The steps hand over through two flags stored per
 * profile: the home step sets both, one so that it does not run again and one that the shop step
 * needs and clears.
 */
#include "app/shop/UIDisplayFirstShoptItem.h"

#include <algorithm>

#include "app/shop/UIShopPhotoBooth.h"
#include "bridge/backend/HavloraBackendConnector.h"
#include "bridge/profiles/Profile.h"
#include "core/logging/MobileDebugView.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "game/progress/ResourcesBank.h"
#include "game/session/GameDataManager.h"
#include "game/session/TovixGameConfig.h"
#include "game/stores/ProfilePersistentDataManager.h"
#include "game/stores/VessaPrefs.h"

namespace Havlora {

namespace {

std::string CurrentProfileID() {
    const auto* connector = HavloraBackendConnector::Instance();
    return connector != nullptr ? connector->CurrentProfileIDOrDefault() : Profile::GetID(nullptr);
}

void CollectButtons(const engine::SceneObject& root, std::vector<engine::Button*>& found) {
    for (engine::Button* button : root.GetComponentsInChildren<engine::Button>(true)) {
        found.push_back(button);
    }
}

} // namespace

ProfilePersistentDataManager& UIDisplayFirstShoptItem::profilePrefs() {
    if (!prefs_) {
        prefs_ = std::make_shared<ProfilePersistentDataManager>(std::make_shared<VessaPrefs>(GetEngine()));
    }
    return *prefs_;
}

void UIDisplayFirstShoptItem::Awake() {
    profilePrefs();
    ButtonAlreadyOff.clear();
    ShowPanel(false);
}

void UIDisplayFirstShoptItem::OnEnable() {
    profileID = CurrentProfileID();
    ResourcesBank* bank = ResourcesBank::Instance();
    // Read once per enabling. OpenTutoInHome compares this copy, so diamonds earned while the
    // screen is up count from the next enabling.
    diamond = bank != nullptr ? bank->GameSaveData().SoftCurrency : 0;
    // Once the guide has started, the objects stay visible even if spending takes the balance
    // below the minimum.
    if (profilePrefs().GetAlreadyDisplayFirstShoptItem(profileID) != 0) {
        HideObjects(false);
    } else {
        HideObjects(diamond < MinDiamondsToDisplayTuto());
    }
}

std::int32_t UIDisplayFirstShoptItem::MinDiamondsToDisplayTuto() const {
    // The menu scenes may run before any game made the per-game data: the asset holds the same.
    if (const GameDataManager* data = GameDataManager::Instance()) {
        return data->GameConfig().MinDiamondsToDisplayTuto;
    }
    return TovixGameConfig::Load(GetEngine().Assets()).MinDiamondsToDisplayTuto;
}

void UIDisplayFirstShoptItem::HideObjects(bool hidden) {
    for (const auto& handle : ObjectsToHide) {
        if (auto object = handle.lock()) {
            object->SetActive(!hidden);
        }
    }
}

// The pointers are borrowed: InteractableAllButtons uses them at once and stores weak handles for
// what it must remember.
std::vector<engine::Button*> UIDisplayFirstShoptItem::AllButtons() const {
    std::vector<engine::Button*> found;
    engine::SceneManager& scenes = GetEngine().Scenes();
    for (const auto& scene : scenes.Loaded()) {
        for (const auto& root : scene->Roots()) {
            CollectButtons(*root, found);
        }
    }
    for (const auto& root : scenes.Persistent().Roots()) {
        CollectButtons(*root, found);
    }
    return found;
}

void UIDisplayFirstShoptItem::InteractableAllButtons(bool on) {
    const auto buttons = AllButtons();
    if (!on) {
        // Null when no button is set; then nothing matches and the loop switches off all the
        // buttons.
        const engine::Button* exception = buttonExeption.lock().get();
        for (engine::Button* button : buttons) {
            if (button == exception) {
                continue;
            }
            if (!button->Enabled()) {
                ButtonAlreadyOff.push_back(button->WeakFromThis<engine::Button>());
            }
            button->SetEnabled(false);
        }
        return;
    }
    // Everything goes on first and the recorded ones go off again after it; the other way round
    // this loop would undo them.
    for (engine::Button* button : buttons) {
        button->SetEnabled(true);
    }
    for (const auto& handle : ButtonAlreadyOff) {
        if (auto button = handle.lock(); button && !button->IsDestroyed()) {
            button->SetEnabled(false);
        }
    }
    ButtonAlreadyOff.clear();
    // OpenTutoInShop switches the scrolling off, so it comes back together with the buttons.
    if (auto scroll = ScollItem.lock()) {
        scroll->SetEnabled(true);
    }
    if (auto highlight = maskButtonExeption.lock(); highlight && !highlight->IsDestroyed()) {
        GetEngine().Destroy(*highlight);
    }
    maskButtonExeption.reset();
}

void UIDisplayFirstShoptItem::SetExeptionButton() {
    auto button = buttonExeption.lock();
    if (!button) {
        return;
    }
    // Assigning ends the last connection, so the handler is there once; the guide holds the
    // subscription, so a button that outlives it calls nothing.
    exceptionClick_ = button->onClick.Connect(*this, &UIDisplayFirstShoptItem::HandlerButtonExeptionClick);
    if (auto graphic = TargetButtonExeption.lock()) {
        button->targetGraphic = graphic;
    }
}

void UIDisplayFirstShoptItem::HandlerButtonExeptionClick() {
    // A button that is gone skips the graphic alone; the event below is raised either way.
    auto button = buttonExeption.lock();
    if (button) {
        if (auto graphic = TargetButtonExeptionTemp.lock()) {
            button->targetGraphic = graphic;
        }
    }
    // Off the button before the listeners run: they may end the guide.
    exceptionClick_.Reset();
    OnClickButtonExeption.Raise();
}

void UIDisplayFirstShoptItem::OpenTutoInHome() {
    ResourcesBank* bank = ResourcesBank::Instance();
    // Without a bank nobody can tell what is owned, so it counts as owning a mask and the guide
    // does not start.
    const bool ownsShopMask = bank == nullptr || !bank->GetUnlockedMaskNamesInShop().empty();
    if (ownsShopMask || diamond < MinDiamondsToDisplayTuto() ||
        profilePrefs().GetAlreadyDisplayFirstShoptItem(profileID) != 0) {
        ShowPanel(false);
        return;
    }
    InteractableAllButtons(false);
    profilePrefs().SetMustDisplayFirstItemInShop(profileID, 1);
    profilePrefs().SetAlreadyDisplayFirstShoptItem(profileID, 1);
    ShowPanel(true);
    SetExeptionButton();
}

void UIDisplayFirstShoptItem::OpenTutoInShop() {
    if (profilePrefs().GetMustDisplayFirstItemInShop(profileID) != 1) {
        ShowPanel(false);
        return;
    }
    auto shop = Shop.lock();
    if (!shop) {
        MobileDebugView::LogError("UIDisplayFirstShoptItem: no shop to guide");
        ShowPanel(false);
        return;
    }
    // Cleared after the shop is found, so a missing shop leaves the flag set for another try. A
    // shop with no mask on sale uses it up.
    profilePrefs().SetMustDisplayFirstItemInShop(profileID, 0);
    shop->InitShopNavigation(true);
    // The fill sets firstMask only when the first mask of its list is on sale, so the handle can
    // be empty or left from an earlier fill.
    firstItem = shop->firstMask;
    auto item = firstItem.lock();
    // Without a mask on sale there is nothing to point at: switching every button off would
    // leave the child stuck on the screen.
    if (!item || item->IsDestroyed()) {
        ShowPanel(false);
        return;
    }
    // Must come before InteractableAllButtons(false), which spares whatever buttonExeption names
    // at that moment.
    if (engine::Button* button = item->GetComponent<engine::Button>()) {
        buttonExeption = button->WeakFromThis<engine::Button>();
    } else {
        buttonExeption.reset();
    }
    // The listener the shop binds there opens the store window without refilling the grid, so the
    // cell found above stays in place.
    shop->ForceClickMaskTab();

    InteractableAllButtons(false);
    ShowPanel(true);
    if (engine::SceneObject* parent = item->Parent()) {
        MakeHighlight(*parent);
        if (auto highlight = maskButtonExeption.lock()) {
            highlight->SetLocalPosition({0, HighlightOffsetY, 0});
        }
    }
    // Scrolling would move the cell away from under the guide. The handle is kept so that
    // InteractableAllButtons(true) can switch it back on.
    ScollItem = shop->ScollItem;
    if (auto scroll = ScollItem.lock()) {
        scroll->SetEnabled(false);
    }
    SetExeptionButton();
}

// Checks no flag, and takes buttonExeption as the scene or the shop step left it.
void UIDisplayFirstShoptItem::OpenTutoInShopBuy() {
    InteractableAllButtons(false);
    ShowPanel(true);
    if (auto button = buttonExeption.lock()) {
        MakeHighlight(button->Object());
    }
    SetExeptionButton();
}

void UIDisplayFirstShoptItem::CloseShopPopup() {
    if (auto shown = panel.lock()) {
        if (auto* animator = shown->GetComponent<engine::Animator>()) {
            animator->Play(CloseState);
        }
    }
    StartRoutine(SwitchOnThenHidePanel());
}

engine::Routine UIDisplayFirstShoptItem::SwitchOnThenHidePanel() {
    // The buttons return before the wait; the panel stays 1.5 seconds longer, leaving its closing
    // animation time to play.
    InteractableAllButtons(true);
    co_await engine::WaitForSeconds(ClosePanelDelay);
    ShowPanel(false);
}

void UIDisplayFirstShoptItem::MakeHighlight(engine::SceneObject& parent) {
    if (!highlightTemplate) {
        return;
    }
    maskButtonExeption = highlightTemplate(parent).Handle();
}

void UIDisplayFirstShoptItem::ShowPanel(bool shown) {
    if (auto object = panel.lock(); object && !object->IsDestroyed()) {
        object->SetActive(shown);
    }
}

} // namespace Havlora
