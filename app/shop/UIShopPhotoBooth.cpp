#include "app/shop/UIShopPhotoBooth.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

namespace Havlora {

void UIShopPhotoBooth::Awake() {
    InitShopNavigation(false);
}

void UIShopPhotoBooth::InitShopNavigation(bool reloadItems) {
    shouldDisplayOwnedItems = true;
    shouldDisplayNotOwnedItems = true;
    shouldDisplayLockedItems = true;
    shouldDisplayNewItems = false;
    indexs = {{FilterIndex, NoFilter}, {TabIndex, MasksTab}};
    if (!tabButtonOn.empty()) {
        if (auto selected = tabButtonOn[MasksTab].lock()) {
            selected->Object().SetActive(true);
        }
    }
    if (reloadItems) {
        reloadContent();
    }
}

void UIShopPhotoBooth::ForceClickMaskTab() {
    // The listeners run as a click would run them, whatever the button's state.
    if (tabButtonOn.empty()) {
        return;
    }
    if (auto selected = tabButtonOn[MasksTab].lock()) {
        selected->onClick.Raise();
    }
}

void UIShopPhotoBooth::reloadContent() {
    // The catalogue fills the grid here.
}

} // namespace Havlora
